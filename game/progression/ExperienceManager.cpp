/*
 * Passes XP to the Experience component on the same object and turns the result into events and
 * stored values. Init has to find that component first; without it GiveXP only logs an error and
 * the getters return 0. GiveXP lets Experience do the arithmetic, then announces and stores what
 * changed, each value being written after its event.
 */
#include "game/progression/ExperienceManager.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/storage/PreferencesStore.h"
#include "game/progression/Experience.h"
#include "game/progression/GameplayEvents.h"

namespace TBGameplay {

void ExperienceManager::Reflect(engine::TypeBuilder<ExperienceManager>& t) {
    ENGINE_FIELD(t, m_saveBetweenBoots);
    t.Method("GiveXP", &ExperienceManager::GiveXP);
}

void ExperienceManager::Init() {
    m_xp = engine::Ref<Experience>(GetGameObject()->GetComponent<Experience>());
    if (!m_xp) {
        engine::Log::Error("no Experience on the experience manager's object: XP is not counted",
                           Name());
        return;
    }
    // On a first run neither key exists, so both defaults apply: level 0 with 0 XP.
    if (m_saveBetweenBoots)
        m_xp->Init(engine::PlayerPrefs::GetInt(CURRENT_LEVEL, 0),
                   engine::PlayerPrefs::GetInt(CURRENT_XP, 0));
}

void ExperienceManager::GiveXP(int32_t xp) {
    Experience* experience = m_xp.Get();
    if (!experience) {
        engine::Log::Error("GiveXP without an Experience component", Name());
        return;
    }
    // One call gains at most one level, so even a large amount announces a single level-up. The
    // reward is read after the level has moved and belongs to the new level.
    if (experience->GiveXP(xp)) {
        int32_t level = experience->Level();
        SendLevelUpEvent(level, experience->GetReward(level));
        if (m_saveBetweenBoots)
            engine::PlayerPrefs::SetInt(CURRENT_LEVEL, level);
    }
    // Sent whether or not a level was gained, and after the level-up, so listeners get the
    // progress within the new level.
    SendXPChangedEvent(experience->CurrentXPNormalized());
    if (m_saveBetweenBoots)
        engine::PlayerPrefs::SetInt(CURRENT_XP, experience->CurrentXP());
}

int32_t ExperienceManager::Level() const {
    return m_xp ? m_xp->Level() : 0;
}
float ExperienceManager::CurrentXPNormalized() const {
    return m_xp ? m_xp->CurrentXPNormalized() : 0.0f;
}
int32_t ExperienceManager::CurrentXP() const {
    return m_xp ? m_xp->CurrentXP() : 0;
}
int32_t ExperienceManager::MaxLevel() const {
    return m_xp ? m_xp->MaxLevel() : 0;
}

void ExperienceManager::SendXPChangedEvent(float normalizedValue) {
    GameplayEvents::Send(XPChanged, normalizedValue);
}

void ExperienceManager::SendLevelUpEvent(int32_t newValue, int32_t reward) {
    GameplayEvents::Send(LevelUp, newValue, reward);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::ExperienceManager, ExperienceManager);
