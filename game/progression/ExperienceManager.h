#pragma once
// The game-facing entry to experience: gives XP to the Experience component on its own object,
// announces level-ups and progress, and (with m_saveBetweenBoots) keeps level and XP in the
// preferences store under "current_level" and "current_xp".
//
//   ExperienceManager::XPChanged.Subscribe([](float progress) { ... });        // 0..1
//   ExperienceManager::LevelUp.Subscribe([](int32_t level, int32_t reward) { ... });
//   ExperienceManager::Instance()->GiveXP(50);
// Scene: one object with both {"type": "Experience", "m_xpData": "data/Exp.json"} and
// {"type": "ExperienceManager", "m_saveBetweenBoots": true}.
#include <cstdint>

#include "game/core/CoreCallback.h"
#include "game/services/MonoSingleton.h"

namespace TBGameplay {

class Experience;

/// XP, levels, notifications and their persistence.
class ExperienceManager : public TBCore::MonoSingleton<ExperienceManager> {
public:
    static constexpr const char* CURRENT_XP = "current_xp";
    static constexpr const char* CURRENT_LEVEL = "current_level";

    /// Progress toward the next level after every GiveXP (0 to 1).
    static inline TBCore::Events::CoreCallback<float> XPChanged;
    /// A level gained: the new level and its reward.
    static inline TBCore::Events::CoreCallback<int32_t, int32_t> LevelUp;

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<ExperienceManager>& t);

    /// Singleton set-up: finds the Experience and, when saving between boots, loads into it.
    void Init() override;
    /// Adds XP, announces a level-up and then the progress, and stores level and XP.
    void GiveXP(int32_t xp);

    int32_t Level() const;
    float CurrentXPNormalized() const;
    int32_t CurrentXP() const;
    int32_t MaxLevel() const;

    /// Raise the events when they have handlers.
    static void SendXPChangedEvent(float normalizedValue);
    static void SendLevelUpEvent(int32_t newValue, int32_t reward);

    bool m_saveBetweenBoots = false;
    engine::Ref<Experience> m_xp;
};

}  // namespace TBGameplay
