#include "engine/ui/Sprite.h"

#include <map>

#include "engine/core/Assets.h"

#include "stb_image.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromImage(std::shared_ptr<const Image2D> image, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->m_texture = std::move(image);
    sprite->m_path = std::move(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path, std::string& error) {
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    if (auto cached = cache[path].lock()) return cached;
    const std::optional<std::string> file = Assets::Resolve(path);
    if (!file) {
        error = "sprite path \"" + path + "\" must be relative to the assets folder";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file->c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = "cannot read image " + *file + " (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto image = std::make_shared<Image2D>();
    image->width = w;
    image->height = h;
    image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    std::shared_ptr<Sprite> sprite = FromImage(std::move(image), path);
    cache[path] = sprite;
    return sprite;
}

Vector2 Sprite::PixelSize() const {
    if (!m_texture) return {0, 0};
    return {m_uvRect.width * m_texture->width, m_uvRect.height * m_texture->height};
}

std::shared_ptr<Sprite> Sprite::Region(const Rect& uv) const {
    auto sprite = std::make_shared<Sprite>(*this);
    sprite->m_uvRect = uv;
    return sprite;
}

}  // namespace engine
