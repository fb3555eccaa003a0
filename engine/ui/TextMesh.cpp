/*
 * Turns the enabled 3D texts into triangles in one world-space draw list. OnEnable and OnDisable
 * maintain a shared list of references; BuildDrawList walks it, picks an orientation for each text
 * and lets BuildGeometry parse the markup, measure the block and append its quads. The caller asks
 * FindCameraRotation first and passes the rotation in, or null when there is no camera. Layout is
 * redone on every call, so a changed field shows in the next list built.
 */
#include "engine/ui/TextMesh.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh);

namespace {
// Built on first use, so it does not depend on the order in which static objects of different
// files are initialised.
std::vector<Ref<TextMesh>>& Registry() {
    static std::vector<Ref<TextMesh>> meshes;
    return meshes;
}
}  // namespace

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
    ENGINE_FIELD(t, m_text);
    ENGINE_FIELD(t, m_font);
    ENGINE_FIELD(t, m_fontSize);
    ENGINE_FIELD(t, m_fontStyle);
    ENGINE_FIELD(t, m_characterSize);
    ENGINE_FIELD(t, m_lineSpacing);
    ENGINE_FIELD(t, m_anchor);
    ENGINE_FIELD(t, m_alignment);
    ENGINE_FIELD(t, m_richText);
    ENGINE_FIELD(t, m_color);
    ENGINE_FIELD(t, m_faceCamera);
    t.Method("SetText", &TextMesh::SetText);
}

void TextMesh::OnEnable() {
    // Objects destroyed wholesale (a scene reset) leave missing references: drop them here.
    auto& r = Registry();
    // The sweep does not look for this component itself, so enabling must alternate with
    // OnDisable: two entries would draw the text twice.
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<TextMesh>& c) { return !c; }), r.end());
    r.emplace_back(this);
}

void TextMesh::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [this](const Ref<TextMesh>& m) { return !m || m.Get() == this; }),
            r.end());
}

float TextMesh::EmSize() const {
    // A font size of 0 or below falls back to the default: character size 0.5 with font size 0
    // gives 0.5 * 10 / 10 = 0.5 world units per em.
    return m_characterSize * static_cast<float>(m_fontSize > 0 ? m_fontSize : DEFAULT_FONT_SIZE) /
           10.0f;
}

void TextMesh::BuildGeometry(DrawList2D& list, const Vector3& right, const Vector3& up) const {
    if (m_text.empty())
        return;
    Font& font = m_font ? *m_font : *Font::Default();
    const std::vector<RichSpan> spans = RichText::Parse(m_text, m_richText, m_fontStyle);
    TextSettings settings;
    settings.fontSize = EmSize();
    settings.lineSpacing = m_lineSpacing;
    settings.horizontalOverflow = HorizontalWrapMode::OVERFLOW;
    settings.verticalOverflow = VerticalWrapMode::OVERFLOW;
    // Keeps the raster at 64 pixels per em whatever the world size: an em of 0.5 units gives 128
    // pixels per unit. The fallback avoids dividing by a zero em.
    settings.pixelsPerUnit = settings.fontSize > 0 ? GLYPH_PIXELS / settings.fontSize : 1;
    settings.color = m_color;
    static constexpr TextAnchor LINE_ALIGN[] = {TextAnchor::UPPER_LEFT, TextAnchor::UPPER_CENTER,
                                                TextAnchor::UPPER_RIGHT};
    // The table is indexed by the enum value, so its order must follow TextAlignment. The upper
    // row is enough because the block is exactly as tall as its text.
    settings.alignment = LINE_ALIGN[static_cast<int>(m_alignment)];
    // The block is exactly as big as the text, placed so its anchor point is at the origin.
    const Vector2 size = TextLayout::Measure(font, spans, settings);
    // With both anchor factors at 0.5, a 4 by 2 text gets the rectangle from (-2, -1) to (2, 1).
    const Rect block(-size.x * AnchorX(m_anchor), -size.y * AnchorY(m_anchor), size.x, size.y);
    const TextLayoutResult laid = TextLayout::Build(font, spans, settings, block);

    const Transform& t = *GetTransform();
    const Vector3 scale = t.LossyScale();
    PlaneMap map;
    map.origin = t.Position();
    // The transform's scale enters only through these axes, so the given directions should have
    // unit length. The text is flat, so the z scale plays no part.
    map.xAxis = right * scale.x;
    map.yAxis = up * scale.y;
    DrawListBuilder(list).AddText(laid, 1.0f, map);
}

bool TextMesh::FindCameraRotation(Quaternion& rotation) {
    // On failure the output is left untouched, so callers must not rely on it then.
    const Camera* camera = Camera::Main();
    if (!camera)
        return false;
    rotation = camera->GetTransform()->Rotation();
    return true;
}

DrawList2D TextMesh::BuildDrawList(const Quaternion* cameraRotation) {
    DrawList2D list;
    list.space = DrawList2D::Space::World;
    for (const Ref<TextMesh>& ref : Registry()) {
        const TextMesh* mesh = ref.Get();
        // References can go missing between two sweeps, hence the null test on each pass.
        if (!mesh || !mesh->IsActiveAndEnabled())
            continue;
        // Facing the camera: the camera's own right and up (its right is −Z when it looks
        // along +X), so the text reads left to right on screen.
        const Quaternion q = mesh->m_faceCamera && cameraRotation
                                 ? *cameraRotation
                                 : mesh->GetTransform()->Rotation();
        mesh->BuildGeometry(list, Quat::Rotate(q, Vec::Right), Quat::Rotate(q, Vec::Up));
    }
    return list;
}

}  // namespace engine
