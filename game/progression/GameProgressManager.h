#pragma once
// A level counter kept in the kit's save-data bucket, offered to game code. (The race itself
// keeps its level in the progress store, GameManager.) It persists only when the project
// registers BucketGameplaySubmodule among its buckets.
#include "game/services/MonoSingleton.h"

namespace TBGameplay {

/// The kit's level counter.
class GameProgressManager : public TBCore::MonoSingleton<GameProgressManager> {
public:
    /// Save-data key of the counter.
    static constexpr const char* PROGRESS_MANAGER_LEVEL = "progress_manager_level";

    /// Reads the stored counter.
    void Init() override;
    /// The counter (the first read creates and initialises the manager).
    static int Level();
    /// Counts one level completed and stores it.
    void LevelCompleted();
    /// Sets and stores the counter.
    void SetLevel(int level);

    int m_currentLevel = 0;
};

}  // namespace TBGameplay
