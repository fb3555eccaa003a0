#pragma once
// The livery the player's racer wears. Liveries unlock one after another on the level-up levels;
// the current index is kept in the preferences store (nothing is held in memory, so every
// instance and every run sees the same index) and selects a body type of the racer.
#include <string>
#include <vector>

#include "game/services/MonoSingleton.h"

/// The player's livery.
class LiveryManager : public TBCore::MonoSingleton<LiveryManager> {
public:
    /// Preferences-store key of the current livery index.
    static constexpr const char* LIVERY_INDEX_KEY = "LiveryIndex";

    static void Reflect(engine::TypeBuilder<LiveryManager>& t);
    /// Nothing to set up: the index lives in the store.
    void Init() override {}

    /// The stored livery index (0 on a fresh install).
    static int GetCurrentLiveryIndex();
    /// Stores the livery index.
    static void SetCurrentLiveryIndex(int index);
    /// True when the current livery is the last one.
    bool IsAtFinalLivery() const;
    /// Unlocks the next livery; false (and nothing changes) at the last one.
    bool IncrementLivery();
    /// Display name of a livery.
    std::string GetLiveryName(int index) const;
    /// Dresses giraffe in a livery: its body type (giraffe.SetBodyType; any racer that has one,
    /// so the progression needs no racer of its own).
    template <class Racer>
    void SetGiraffeLivery(int liveryIndex, Racer& giraffe) const {
        if (const int i = ValidIndex(liveryIndex); i >= 0)
            giraffe.SetBodyType(m_liveryTypes[size_t(i)]);
    }
    /// Number of liveries.
    int Count() const { return int(m_liveryNames.size()); }

    /// Display names in unlock order.
    std::vector<std::string> m_liveryNames;
    /// Body type of each livery, parallel to the names.
    std::vector<int> m_liveryTypes;

private:
    /// index brought inside the table; a stored index the table no longer has is logged.
    int ValidIndex(int index) const;
};
