/*
 * Turns fills and glyph quads into vertices at the end of a draw list. AddRect builds its
 * triangles and hands them to AddTriangles, while AddText expands glyph quads itself; both ways
 * reach CommandFor, which picks the command that takes the vertices. Input with nothing to show
 * returns before that step, so it neither adds an empty command nor splits a run of one texture.
 */
#include "engine/ui/DrawListBuilder.h"

namespace engine {

DrawCommand2D& DrawListBuilder::CommandFor(const std::shared_ptr<const Image2D>& texture) {
    // Only the last command can be joined, since adding to an earlier one would change the draw
    // order: textures A, A, B, A give three commands. A clipped command takes no more vertices, as
    // its clip would cut them too.
    if (m_list.commands.empty() || m_list.commands.back().texture != texture ||
        m_list.commands.back().hasClip) {
        DrawCommand2D command;
        command.texture = texture;
        m_list.commands.push_back(std::move(command));
    }
    return m_list.commands.back();
}

void DrawListBuilder::AddTriangles(const std::shared_ptr<const Image2D>& texture,
                                   const std::vector<FillVertex>& triangles, const Color& color,
                                   const PlaneMap& map) {
    if (triangles.empty() || color.a <= 0)
        return;
    std::vector<Vertex2D>& out = CommandFor(texture).vertices;
    out.reserve(out.size() + triangles.size());
    for (const FillVertex& v : triangles)
        out.push_back({map.Apply(v.position), v.uv, color});
}

void DrawListBuilder::AddRect(const std::shared_ptr<const Image2D>& texture, const Rect& rect,
                              const Rect& uvRect, const Color& color, const PlaneMap& map) {
    // Amount 1 from origin 0 is the whole rectangle; the clockwise flag has no effect on a
    // horizontal fill.
    AddTriangles(texture, FillGeometry::Build(rect, FillMethod::HORIZONTAL, 0, 1, true, uvRect),
                 color, map);
}

void DrawListBuilder::AddText(const TextLayoutResult& text, float alpha, const PlaneMap& map) {
    if (text.quads.empty() || alpha <= 0)
        return;
    std::vector<Vertex2D>& out = CommandFor(text.atlas).vertices;
    out.reserve(out.size() + text.quads.size() * 6);
    for (const GlyphQuad& q : text.quads) {
        Color c = q.color;
        c.a *= alpha;
        // Corners: lower left, lower right, upper right, upper left; the top edge carries the
        // slant of a faked italic. Atlas rows run downwards, so the top edge takes uvMin.y.
        const Vertex2D corners[4] = {
            {map.Apply({q.min.x, q.min.y}), {q.uvMin.x, q.uvMax.y}, c},
            {map.Apply({q.max.x, q.min.y}), {q.uvMax.x, q.uvMax.y}, c},
            {map.Apply({q.max.x + q.slant, q.max.y}), {q.uvMax.x, q.uvMin.y}, c},
            {map.Apply({q.min.x + q.slant, q.max.y}), {q.uvMin.x, q.uvMin.y}, c},
        };
        for (int i : {0, 3, 2, 0, 2, 1})
            out.push_back(corners[i]);  // clockwise on screen
    }
}

size_t DrawListBuilder::TriangleCount() const {
    // The sum covers the whole list, with whatever it held before this builder.
    size_t vertices = 0;
    for (const DrawCommand2D& command : m_list.commands)
        vertices += command.vertices.size();
    return vertices / 3;
}

}  // namespace engine
