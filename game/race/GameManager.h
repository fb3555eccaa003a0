#pragma once
// The player's progress between runs: the level to play next, the best score, the mileage and
// experience level, the chosen car and the first-time-user-experience counters. Every value
// lives in the preferences store only; the static operations read and write it directly, so
// they work without an instance. The experience table and the car models are designer data and
// are reached through the one instance the race scene holds.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

/// The progress store.
class GameManager : public engine::Component {
public:
    static constexpr const char* CAR_INDEX = "CarIndex";          ///< chosen car model
    static constexpr const char* SCORE = "Score";                 ///< best score
    static constexpr const char* MILEAGE = "Mileage";             ///< toward the next XP level
    static constexpr const char* XPLEVEL = "XPLevel";             ///< experience level reached
    static constexpr const char* CURRENT_LEVEL = "CurrentLevel";  ///< 0-based level to play next
    /// Highest level index: the stored level stops here, so counting on never overflows.
    static constexpr int MAX_LEVEL = 999999;
    static constexpr const char* FTUE_BOOT_COUNT = "FtueBootCount";      ///< starts of the game
    static constexpr const char* FTUE_REPEAT_COUNT = "FtueRepeatCount";  ///< FTUE plays this start
    /// Entries of the level-up table; later levels are never level-up levels.
    static constexpr int LEVEL_UP_TABLE_LENGTH = 12;

    static void Reflect(engine::TypeBuilder<GameManager>& t);

    /// The live instance, or nullptr.
    static GameManager* Instance() { return s_instance.Get(); }

    /// The 0-based index of the level to play next: the stored level, or a later one the race
    /// plays instead because the levels between could not be loaded (PlayLevelInstead).
    static int GetCurrentLevel();
    /// The stored level alone (what a restart would play).
    static int GetStoredLevel();
    /// Moves on to the level after the one played and stores it.
    static void IncCurrentLevel();
    /// Plays level instead of the stored one until the stored level passes it, without storing
    /// it: a level that cannot be loaded is skipped for this run only, and progress is stored
    /// only for levels played. Needs the live instance; forgotten with it.
    static void PlayLevelInstead(int level);
    /// True for the levels that unlock a livery (1, 3, 5, 8 and 11).
    bool IsALevelUpLevel(int levelNum) const;

    /// Keeps score when it beats the stored best.
    static void SetBestScore(int score);
    /// The best score (0 on a fresh install).
    static int GetBestScore();
    /// Adds mileage and gains at most one experience level; true when a level was gained.
    static bool AddXP(int mileage);

    /// Stores the chosen car.
    static void SetCurrentCarIndex(int index);
    /// The chosen car (0 on a fresh install).
    static int GetCurrentCarIndex();
    /// The car model's object name in upper case (indices past the end use the last car).
    static std::string GetCarName(int index);
    /// The car model (indices past the end use the last car); nullptr, logged, without cars.
    static engine::GameObject* GetCarModel(int index);
    /// The chosen car's model.
    static engine::GameObject* GetCurrentCarModel() { return GetCarModel(GetCurrentCarIndex()); }

    /// A new start of the game: the FTUE plays counted afresh, the start counted.
    static void OnFTUEColdReset();
    /// Whether the FTUE may play now: twice in the first start, once in the second and third,
    /// never from the fourth on.
    static bool IsOKToPlayFTUE();
    /// Counts one FTUE play.
    static void OnFTUEPlayed();

    /// Creation: the first instance registers and counts the start; a later one removes its
    /// object.
    void Awake();

    /// Mileage needed to leave experience level i (entry i).
    std::vector<int> m_xpTable;
    /// The car models in car-index order; a model's object name is the car's name.
    std::vector<engine::Ref<engine::GameObject>> m_carModels;

private:
    /// Gains a level when mileage exceeds the current level's entry; true when it did.
    static bool CheckLeveleUp(int mileage);
    /// Writes key and makes it durable at once: progress must survive a crash.
    static void Store(const char* key, int value);

    static inline engine::Ref<GameManager> s_instance;
    int m_levelInstead = -1;  ///< the level played instead of the stored one (-1: none)
};
