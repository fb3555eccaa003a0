#pragma once
// The hand-over between the UI (and 3D text) and the renderer: textured, coloured triangles
// grouped by texture. The UI builds these lists each frame; the renderer draws them after the
// 3D scene, screen-space lists in pixels (origin bottom-left) and world-space lists in the
// camera's view.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// A CPU-side RGBA8 image (a font atlas, a UI sprite). The renderer uploads it once per version.
struct Image2D {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width × height × 4 bytes, first row at the top
    uint64_t version = 1;       ///< bump after changing the pixels so the renderer re-uploads
};

/// One vertex of a 2D or world-space triangle.
struct Vertex2D {
    Vector3 position;  ///< pixels (z ignored) for screen lists, world units for world lists
    Vector2 uv;        ///< texture coordinates, (0,0) top-left of the image
    Color color;       ///< multiplies the texture (or is the colour when there is no texture)
};

/// Triangles sharing one texture (none: plain colour), drawn in order.
struct DrawCommand2D {
    std::shared_ptr<const Image2D> texture;  ///< may be null
    std::vector<Vertex2D> vertices;          ///< three per triangle
    bool hasClip = false;                    ///< screen lists: clip to the rectangle below
    Vector4 clipRect{0, 0, 0, 0};            ///< x, y, width, height in pixels
};

/// A list of commands in one space.
struct DrawList2D {
    enum class Space { Screen, World };
    Space space = Space::Screen;
    int sortOrder = 0;  ///< screen lists draw in ascending order
    std::vector<DrawCommand2D> commands;
};

/// Where the renderer collects the lists of the frame: the UI and 3D text submit theirs every
/// frame before rendering; the renderer draws and clears them.
class DrawList2DQueue {
public:
    /// Adds a list to this frame's lists.
    static void Submit(DrawList2D list);
    /// This frame's lists, in submission order.
    static const std::vector<DrawList2D>& Lists();
    /// Forgets this frame's lists (the renderer calls it after drawing).
    static void Clear();
};

}  // namespace engine
