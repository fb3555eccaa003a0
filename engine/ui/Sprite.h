#pragma once
// A picture a UI image shows: a texture and the part of it the sprite covers. Loaded from PNG
// files in the assets folder (path relative to it), or made from an image in code.
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Rect.h"

namespace engine {

/// A texture region shown by UI images.
class Sprite {
public:
    /// The widest and tallest image a sprite file may be, in pixels: the largest texture every
    /// phone can hold.
    static constexpr int MAX_IMAGE_SIDE = 4096;
    /// A sprite covering the whole image. It is findable by its name (a generated one when
    /// empty) while it lives, so images showing it copy with it.
    static std::shared_ptr<Sprite> FromImage(std::shared_ptr<const Image2D> image,
                                             std::string name = {});
    /// Loads (once, then cached) a PNG from the assets folder; a failure says why when the file
    /// is missing, not an image or larger than MAX_IMAGE_SIDE a side.
    static Result<std::shared_ptr<Sprite>> LoadAsset(const std::string& path);
    /// The asset path it came from (or the name given in code).
    const std::string& AssetPath() const { return m_path; }

    /// The texture.
    const std::shared_ptr<const Image2D>& Texture() const { return m_texture; }
    /// The sprite's part of the texture: x, y of its top-left corner, width, height (0..1).
    const Rect& UvRect() const { return m_uvRect; }
    /// Size in texture pixels.
    Vector2 PixelSize() const;
    /// A sprite showing part of this one's texture (uv is relative to the whole texture).
    std::shared_ptr<Sprite> Region(const Rect& uv) const;

private:
    std::shared_ptr<const Image2D> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
    std::string m_path;
};

}  // namespace engine
