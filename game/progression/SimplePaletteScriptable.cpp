#include "game/progression/SimplePaletteScriptable.h"

#include <map>

#include "engine/core/Assets.h"

namespace TBGameplay {

std::shared_ptr<SimplePaletteScriptable> SimplePaletteScriptable::LoadAsset(const std::string& path,
                                                                            std::string& error) {
    static std::map<std::string, std::weak_ptr<SimplePaletteScriptable>> cache;
    if (auto live = cache[path].lock())
        return live;
    auto document = engine::Assets::ReadJson(path, error);
    if (!document)
        return nullptr;
    auto palette = std::make_shared<SimplePaletteScriptable>();
    palette->m_document = std::move(*document);
    if (!palette->m_document.is_object()) {
        error = path + ": a palette is a JSON object";
        return nullptr;
    }
    palette->m_path = path;
    cache[path] = palette;
    return palette;
}

}  // namespace TBGameplay
