/*
 * Keeps the player's progress as integers in the preferences store, saving after nearly every
 * write, and lends out the scene instance's experience table and car models. Level reads pass
 * through GetStoredLevel, which repairs a bad entry, and then through GetCurrentLevel, which may
 * put a later level in its place for this run. Mileage flows from AddXP into CheckLeveleUp, which
 * turns it into at most one experience level per call. Awake must run before the calls that need
 * the instance, and it also counts the start that the FTUE rule depends on.
 */
#include "game/race/GameManager.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/storage/PreferencesStore.h"

using namespace engine;

namespace {
constexpr bool LEVEL_UP_TABLE[GameManager::LEVEL_UP_TABLE_LENGTH] = {
    false, true, false, true, false, true, false, false, true, false, false, true};

int Read(const char* key) {
    return PlayerPrefs::GetInt(key, 0);
}
}  // namespace

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    ENGINE_FIELD(t, m_xpTable);
    ENGINE_FIELD(t, m_carModels);
}

void GameManager::Awake() {
    // A duplicate leaves before OnFTUEColdReset, so it does not count as another start.
    if (GameManager* live = s_instance.Get(); live && live != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    s_instance = Ref<GameManager>(this);
    OnFTUEColdReset();
}

void GameManager::Store(const char* key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

int GameManager::GetCurrentLevel() {
    const int stored = GetStoredLevel();
    // The substitute counts only while it is ahead of the stored level; the stored level is at
    // least 0, so -1 switches it off.
    if (const GameManager* live = s_instance.Get(); live && live->m_levelInstead > stored)
        return std::min(live->m_levelInstead, MAX_LEVEL);
    return stored;
}

void GameManager::PlayLevelInstead(int level) {
    if (GameManager* live = s_instance.Get())
        live->m_levelInstead = std::clamp(level, -1, MAX_LEVEL);
}

int GameManager::GetStoredLevel() {
    // A level that is not a whole number (text, a fraction) is no level: it is kept aside under
    // a key of its own, as other unreadable entries are, and the game plays from level 0.
    if (std::optional<PrefValue> value = PlayerPrefs::Store().Get(CURRENT_LEVEL);
        value && !std::holds_alternative<int32_t>(*value)) {
        // Takes the first free suffix, so an entry set aside earlier is not overwritten.
        int n = 1;
        const std::string base = std::string(CURRENT_LEVEL) + ".corrupt-";
        while (PlayerPrefs::HasKey(base + std::to_string(n)))
            ++n;
        PlayerPrefs::Store().Set(base + std::to_string(n), *value);
        // With the key gone, the read below falls back to 0.
        PlayerPrefs::DeleteKey(CURRENT_LEVEL);
        PlayerPrefs::Save();
        Log::Warning("the stored level is not a whole number; kept it as " + base +
                         std::to_string(n) + " and playing level 0",
                     CURRENT_LEVEL);
    }
    const int stored = Read(CURRENT_LEVEL);
    const int level = std::clamp(stored, 0, MAX_LEVEL);
    if (level != stored) {
        // Written back at once, so the line is said once and the next save keeps the fix.
        Log::Warning("stored level " + std::to_string(stored) + " is outside 0.." +
                         std::to_string(MAX_LEVEL) + "; playing level " + std::to_string(level),
                     CURRENT_LEVEL);
        PlayerPrefs::SetInt(CURRENT_LEVEL, level);
    }
    return level;
}

void GameManager::IncCurrentLevel() {
    // Counts on from the level actually played: with 4 stored and 6 played instead, 7 is stored.
    // The substitute is cleared only afterwards, because GetCurrentLevel still needs it here.
    Store(CURRENT_LEVEL, std::min(GetCurrentLevel() + 1, MAX_LEVEL));
    PlayLevelInstead(-1);
}

bool GameManager::IsALevelUpLevel(int levelNum) const {
    // The range test comes first, since the table has no entry for later levels.
    return levelNum >= 0 && levelNum < LEVEL_UP_TABLE_LENGTH && LEVEL_UP_TABLE[levelNum];
}

void GameManager::SetBestScore(int score) {
    if (score > GetBestScore())
        Store(SCORE, score);
}

int GameManager::GetBestScore() {
    return Read(SCORE);
}

bool GameManager::AddXP(int mileage) {
    int total = Read(MILEAGE) + mileage;
    // The full total is stored first; CheckLeveleUp overwrites it with the remainder if a level is
    // gained.
    Store(MILEAGE, total);
    return CheckLeveleUp(total);
}

bool GameManager::CheckLeveleUp(int mileage) {
    GameManager* gm = Instance();
    if (!gm) {
        Log::Error("no GameManager in the scene: the experience table is missing", "GameManager");
        return false;
    }
    int level = Read(XPLEVEL);
    // Mileage must exceed the entry, not just equal it: with an entry of 100, 100 gains nothing,
    // while 130 gains a level and leaves 30. Past the table's end no level is gained and mileage
    // keeps adding up.
    if (level < 0 || level >= int(gm->m_xpTable.size()) || gm->m_xpTable[size_t(level)] >= mileage)
        return false;
    Store(XPLEVEL, level + 1);
    Store(MILEAGE, mileage - gm->m_xpTable[size_t(level)]);
    return true;
}

void GameManager::SetCurrentCarIndex(int index) {
    Store(CAR_INDEX, index);
}

int GameManager::GetCurrentCarIndex() {
    return Read(CAR_INDEX);
}

GameObject* GameManager::GetCarModel(int index) {
    GameManager* gm = Instance();
    if (!gm || gm->m_carModels.empty()) {
        Log::Error("no car models: m_carModels of the GameManager is empty", "GameManager");
        return nullptr;
    }
    // Negatives are raised to 0 before the cast, which would otherwise make them huge and pick the
    // last car. With 3 cars, -1 gives 0 and 7 gives 2. The empty check above keeps size() - 1 from
    // wrapping.
    size_t i = std::min(size_t(std::max(index, 0)), gm->m_carModels.size() - 1);
    return gm->m_carModels[i].Get();
}

std::string GameManager::GetCarName(int index) {
    GameObject* model = GetCarModel(index);
    if (!model)
        return {};
    std::string name = model->Name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

void GameManager::OnFTUEColdReset() {
    Store(FTUE_REPEAT_COUNT, 0);
    Store(FTUE_BOOT_COUNT, Read(FTUE_BOOT_COUNT) + 1);
}

bool GameManager::IsOKToPlayFTUE() {
    int boot = Read(FTUE_BOOT_COUNT);
    int repeat = Read(FTUE_REPEAT_COUNT);
    // Awake has already counted this start, so the first one reads 1 here.
    if (boot < 2)
        return repeat < 2;
    return boot < 4 && repeat <= 0;
}

void GameManager::OnFTUEPlayed() {
    Store(FTUE_REPEAT_COUNT, Read(FTUE_REPEAT_COUNT) + 1);
}

ENGINE_REGISTER_COMPONENT(GameManager);
