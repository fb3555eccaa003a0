/*
 * Loads a palette's JSON file by asset path, handing back the cached object when the cache still
 * has one.
 */
#include "game/progression/SimplePaletteScriptable.h"

#include <map>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"

namespace TBGameplay {

engine::Result<std::shared_ptr<SimplePaletteScriptable>> SimplePaletteScriptable::LoadAsset(
    const std::string& path) {
    using Cache = engine::AssetCache<SimplePaletteScriptable>;
    if (auto live = Cache::Find(path))
        return live;
    auto document = engine::Assets::ReadJson(path);
    if (!document)
        return engine::Failure{document.Error()};
    auto palette = std::make_shared<SimplePaletteScriptable>();
    palette->m_document = std::move(*document);
    if (!palette->m_document.is_object())
        return engine::Failure{path + ": a palette is a JSON object"};
    palette->m_path = path;
    // Cached only after the read and the object check have passed, so a failed load leaves no
    // entry and the next call reads the file again.
    Cache::Put(path, palette);
    return palette;
}

}  // namespace TBGameplay
