#pragma once
// The palette data-asset type of the kit: a JSON data file under the assets folder. It has no
// fields of its own; a game's palette asset keeps its colours in the document.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace TBGameplay {

/// A palette data asset.
class SimplePaletteScriptable {
public:
    virtual ~SimplePaletteScriptable() = default;
    /// Loads (once) the palette file at an asset path; a failure says what is broken.
    static engine::Result<std::shared_ptr<SimplePaletteScriptable>> LoadAsset(
        const std::string& path);
    /// The asset path it came from.
    const std::string& AssetPath() const { return m_path; }
    /// The file's document.
    const nlohmann::json& Document() const { return m_document; }

private:
    std::string m_path;
    nlohmann::json m_document;
};

}  // namespace TBGameplay
