/*
 * Keeps the player's livery index in PlayerPrefs and looks up names by index. Unlocking reads the
 * stored index, compares it with the last one and writes back the next. Lookups go through
 * ValidIndex, whose -1 means there is nothing to pick from.
 */
#include "game/progression/LiveryManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/storage/PreferencesStore.h"

using namespace engine;

void LiveryManager::Reflect(TypeBuilder<LiveryManager>& t) {
    ENGINE_FIELD(t, m_liveryNames);
    ENGINE_FIELD(t, m_liveryTypes);
}

int LiveryManager::GetCurrentLiveryIndex() {
    return PlayerPrefs::GetInt(LIVERY_INDEX_KEY, 0);
}

void LiveryManager::SetCurrentLiveryIndex(int index) {
    PlayerPrefs::SetInt(LIVERY_INDEX_KEY, index);
    PlayerPrefs::Save();  // an unlocked livery must survive a crash
}

bool LiveryManager::IsAtFinalLivery() const {
    // With no names this compares against -1, so index 0 already counts as final and nothing is
    // unlocked.
    return GetCurrentLiveryIndex() >= Count() - 1;
}

bool LiveryManager::IncrementLivery() {
    if (IsAtFinalLivery())
        return false;
    SetCurrentLiveryIndex(GetCurrentLiveryIndex() + 1);
    return true;
}

int LiveryManager::ValidIndex(int index) const {
    // The shorter list sets the limit, so an index is valid in both: 5 names and 3 types allow 0
    // to 2.
    int count = std::min(Count(), int(m_liveryTypes.size()));
    if (count <= 0) {
        Log::Error("no liveries: m_liveryNames and m_liveryTypes are empty", "LiveryManager");
        return -1;
    }
    if (index >= 0 && index < count)
        return index;
    Log::Error("livery index " + std::to_string(index) + " is outside the " +
                   std::to_string(count) + " liveries; using the nearest one",
               "LiveryManager");
    // With 3 liveries, -2 becomes 0 and 7 becomes 2.
    return index < 0 ? 0 : count - 1;
}

std::string LiveryManager::GetLiveryName(int index) const {
    int i = ValidIndex(index);
    return i < 0 ? std::string() : m_liveryNames[size_t(i)];
}

ENGINE_REGISTER_COMPONENT(LiveryManager);
