#include "game/progression/SimplePaletteScriptable.h"

#include <map>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"

namespace TBGameplay {

std::shared_ptr<SimplePaletteScriptable> SimplePaletteScriptable::LoadAsset(const std::string& path,
                                                                            std::string& error) {
    using Cache = engine::AssetCache<SimplePaletteScriptable>;
    if (auto live = Cache::Find(path))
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
    Cache::Put(path, palette);
    return palette;
}

}  // namespace TBGameplay
