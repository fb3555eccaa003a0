/*
 * Shows one tip at a time on a clock that runs only while the player is racing. Update either ages
 * the tip that is up or, once the next time is due, picks the first tip whose stored bit is clear.
 * Show stores the bit and starts the typing; Hide ends the tip.
 */
#include "game/race/RaceTips.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PreferencesStore.h"
#include "game/hud/TextWriter.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"

using namespace engine;

void RaceTips::Reflect(TypeBuilder<RaceTips>& t) {
    ENGINE_FIELD(t, m_box);
    ENGINE_FIELD(t, m_writer);
}

const std::array<std::string, RaceTips::TIP_COUNT>& RaceTips::Texts() {
    static const std::array<std::string, TIP_COUNT> texts = {
        "Reach a free bubble at the end to finish!",
        "Gems and crates grow your legs!",
        "Striped blocks knock you off your legs!",
    };
    return texts;
}

// The lowest clear bit wins: shownBits 5 (binary 101) gives tip 1, and 7 gives -1.
int RaceTips::NextTip(int32_t shownBits) {
    for (int i = 0; i < TIP_COUNT; ++i)
        if ((shownBits & (1 << i)) == 0)
            return i;
    return -1;
}

void RaceTips::OnEnable() {
    // The race screen comes on as each race's countdown begins.
    m_raceTime = 0.0f;
    m_nextAt = FIRST_TIP_DELAY;
    Hide();
}

void RaceTips::Show(int tip) {
    m_showing = tip;
    m_shownFor = 0.0f;
    // Said once: kept at once, so a crash or a quit mid-tip does not show it again.
    PlayerPrefs::SetInt(SHOWN_KEY, PlayerPrefs::GetInt(SHOWN_KEY, 0) | (1 << tip));
    PlayerPrefs::Save();
    if (GameObject* box = m_box.Get())
        box->SetActive(true);
    if (TBGameplay::TextWriter* writer = m_writer.Get())
        writer->SetText(Texts()[size_t(tip)], {});
}

void RaceTips::Hide() {
    m_showing = -1;
    if (GameObject* box = m_box.Get(); box && box->ActiveSelf())
        box->SetActive(false);
}

void RaceTips::Update() {
    const GameController* controller = GameController::Instance();
    const bool racing = controller &&
                        controller->GetGameState() == GameController::GameState::RACE &&
                        controller->PlayerPlace() == 0;
    // The race clock stands still here. A tip cut short is not repeated, as Show has already
    // stored its bit.
    if (!racing) {
        if (m_showing >= 0)
            Hide();
        return;
    }
    const float dt = Time::DeltaTime();
    m_raceTime += dt;
    if (m_showing >= 0) {
        m_shownFor += dt;
        if (m_shownFor >= TIP_SECONDS) {
            Hide();
            // The gap counts from the hiding: a tip shown at 2.5 s goes at about 8 s, and the next
            // comes at about 14 s.
            m_nextAt = m_raceTime + TIP_GAP;
        }
        return;
    }
    // Checked only with no tip up, so it never cuts one short.
    if (GameManager::GetCurrentLevel() >= TEACHING_LEVELS || m_raceTime < m_nextAt)
        return;
    if (int tip = NextTip(PlayerPrefs::GetInt(SHOWN_KEY, 0)); tip >= 0)
        Show(tip);
}

ENGINE_REGISTER_COMPONENT(RaceTips);
