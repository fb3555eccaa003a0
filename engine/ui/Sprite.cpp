#include "engine/ui/Sprite.h"

#include <climits>
#include <map>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"

#include "stb_image.h"

namespace engine {
namespace {
// Live sprites by asset path, files and sprites made in code alike, so that copying an image
// (which goes through its data form, the path) finds the same sprite again.
using SpriteCache = AssetCache<Sprite>;
}  // namespace

std::shared_ptr<Sprite> Sprite::FromImage(std::shared_ptr<const Image2D> image, std::string name) {
    static int s_generated = 0;
    auto sprite = std::make_shared<Sprite>();
    sprite->m_texture = std::move(image);
    // The counter keeps generated names apart: "generated:1", "generated:2" and so on.
    sprite->m_path = name.empty() ? "generated:" + std::to_string(++s_generated) : std::move(name);
    SpriteCache::Put(sprite->m_path, sprite);
    return sprite;
}

Result<std::shared_ptr<Sprite>> Sprite::LoadAsset(const std::string& path) {
    if (auto cached = SpriteCache::Find(path))
        return cached;
    const std::optional<std::string> file = Assets::Resolve(path);
    if (!file)
        return Failure{"sprite path \"" + path + "\" must be relative to the assets folder"};
    const Result<std::string> bytes = Assets::ReadFile(*file);
    if (!bytes)
        return Failure{"cannot read image: " + bytes.Error()};
    if (bytes->size() > size_t(INT_MAX))
        return Failure{"cannot read image " + *file + " (too large)"};
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
    const int size = int(bytes->size());
    int w = 0, h = 0, channels = 0;
    // The size is read from the header before any pixel is decoded: a picture far larger than
    // a phone's screen (or its largest texture) is refused rather than given gigabytes.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels))
        return Failure{"cannot read image " + *file + " (" + stbi_failure_reason() + ")"};
    if (w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE)
        return Failure{"image " + *file + " is " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels; at most " + std::to_string(MAX_IMAGE_SIDE) + " a side"};
    unsigned char* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels)
        return Failure{"cannot read image " + *file + " (" + stbi_failure_reason() + ")"};
    auto image = std::make_shared<Image2D>();
    image->width = w;
    image->height = h;
    image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return FromImage(std::move(image), path);
}

Vector2 Sprite::PixelSize() const {
    if (!m_texture)
        return {0, 0};
    // A region 0.5 wide on a 256 pixel texture measures 128.
    return {m_uvRect.width * m_texture->width, m_uvRect.height * m_texture->height};
}

std::shared_ptr<Sprite> Sprite::Region(const Rect& uv) const {
    // Shares the pixels and gets a generated name of its own.
    std::shared_ptr<Sprite> sprite = FromImage(m_texture);
    sprite->m_uvRect = uv;
    return sprite;
}

}  // namespace engine
