#include "game/progression/SimplePaletteScriptable.h"

#include <map>

#include "engine/core/Assets.h"

namespace TBGameplay {

std::shared_ptr<SimplePaletteScriptable> SimplePaletteScriptable::LoadAsset(const std::string& path,
                                                                            std::string& error) {
    static std::map<std::string, std::weak_ptr<SimplePaletteScriptable>> cache;
    if (auto live = cache[path].lock())
        return live;
    auto text = engine::Assets::ReadText(path, error);
    if (!text)
        return nullptr;
    auto palette = std::make_shared<SimplePaletteScriptable>();
    try {
        palette->m_document = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        error = path + ": not valid JSON: " + e.what();
        return nullptr;
    }
    if (!palette->m_document.is_object()) {
        error = path + ": a palette is a JSON object";
        return nullptr;
    }
    palette->m_path = path;
    cache[path] = palette;
    return palette;
}

}  // namespace TBGameplay
