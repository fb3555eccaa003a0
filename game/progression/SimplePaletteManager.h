#pragma once
// Picks a palette per level from the designer's list, cycling through it.
#include <memory>
#include <vector>

#include "game/progression/SimplePaletteScriptable.h"
#include "game/services/MonoSingleton.h"

namespace TBGameplay {

/// Palettes by level.
class SimplePaletteManager : public TBCore::MonoSingleton<SimplePaletteManager> {
public:
    static void Reflect(engine::TypeBuilder<SimplePaletteManager>& t);
    /// Nothing to set up.
    void Init() override {}
    /// The palette of a level index: the list repeats in order (null with an empty list).
    virtual std::shared_ptr<SimplePaletteScriptable> GetPaletteForLevel(int levelIndex) const;

    std::vector<std::shared_ptr<SimplePaletteScriptable>> m_palettes;
};

}  // namespace TBGameplay
