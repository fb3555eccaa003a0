/*
 * Maps a level index, negative ones included, onto the palette list by wrapping around its length.
 */
#include "game/progression/SimplePaletteManager.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"

namespace TBGameplay {

void SimplePaletteManager::Reflect(engine::TypeBuilder<SimplePaletteManager>& t) {
    ENGINE_FIELD(t, m_palettes);
}

std::shared_ptr<SimplePaletteScriptable> SimplePaletteManager::GetPaletteForLevel(
    int levelIndex) const {
    if (m_palettes.empty()) {
        engine::Log::Error("m_palettes is empty", "SimplePaletteManager");
        return nullptr;
    }
    int n = int(m_palettes.size());
    // In C++ the remainder of a negative number is not positive, so n is added and the remainder
    // taken again: with 3 palettes, -1 gives 2 and 4 gives 1.
    return m_palettes[size_t(((levelIndex % n) + n) % n)];
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::SimplePaletteManager, SimplePaletteManager);
