/*
 * Keeps one vector of lines per source in a function-local static array indexed by the enum value,
 * so Set overwrites a single slot, All joins the slots in enum order, and the hook registered at
 * the end empties them at every engine reset.
 */
#include "engine/core/DebugLines.h"

#include <array>

#include "engine/core/Engine.h"

namespace engine {
namespace {

std::array<std::vector<DebugLine>, static_cast<size_t>(DebugLineSource::Count)>& Sets() {
    static std::array<std::vector<DebugLine>, static_cast<size_t>(DebugLineSource::Count)> sets;
    return sets;
}

}  // namespace

void DebugLines::Set(DebugLineSource source, const std::vector<DebugLine>& lines) {
    Sets()[static_cast<size_t>(source)] = lines;
}

// The reference points into the shared array, so a later Set or Clear changes what the holder
// sees.
const std::vector<DebugLine>& DebugLines::Of(DebugLineSource source) {
    return Sets()[static_cast<size_t>(source)];
}

std::vector<DebugLine> DebugLines::All() {
    std::vector<DebugLine> all;
    for (const std::vector<DebugLine>& set : Sets())
        all.insert(all.end(), set.begin(), set.end());
    return all;
}

void DebugLines::Clear() {
    for (std::vector<DebugLine>& set : Sets())
        set.clear();
}

}  // namespace engine

ENGINE_REGISTER_RESET(DebugLines, &::engine::DebugLines::Clear);
