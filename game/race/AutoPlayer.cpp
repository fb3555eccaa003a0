/*
 * Drives the game one frame at a time from Update, which handles the level-up screen first, then
 * the start screen, then the race. Timers and flags make each screen's press happen once per
 * showing, and they reset when that screen is gone. During a race, AutoPlayerHand decides whether
 * to hold and HoldScreen turns that decision into queued pointer events. Without a GameController
 * nothing happens.
 */
#include "game/race/AutoPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ai/AIController.h"
#include "game/progression/SimpleBank.h"
#include "game/race/GameController.h"
#include "game/race/LevelUpScreen.h"
#include "game/race/RaceHud.h"
#include "game/race/Wardrobe.h"
#include "game/race/WardrobePanel.h"
#include "game/racer/Giraffe.h"

using namespace engine;

void AutoPlayer::Reflect(TypeBuilder<AutoPlayer>&) {}

bool AutoPlayer::PressButtonUnder(GameObject* root) {
    if (!root)
        return false;
    auto* button = root->GetComponentInChildren<Button>(false);
    // False tells Update that nothing was pressed, so it tries again on the next frame.
    if (!button)
        return false;
    button->Press();
    return true;
}

void AutoPlayer::HoldScreen(bool hold) {
    // Events are queued only when the state flips, so calling this every frame still gives one
    // PointerDown and one PointerUp per hold.
    if (hold == m_holding)
        return;
    m_holding = hold;
    Vector2 screen = Input::ScreenSize();
    InputEvent e;
    e.kind = hold ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
    e.position = screen * 0.5f;
    Input::QueueEvent(e);
}

void AutoPlayer::Update() {
    GameController* controller = GameController::Instance();
    if (!controller)
        return;
    // The racer's own path-finder steers while the screen is held.
    controller->SetControlMode(GameController::ControlMode::PRESS_TO_MOVE);
    const float dt = Time::DeltaTime();

    if (LevelUpScreen* levelUp = LevelUpScreen::Live()) {
        // Lets go first, so a hold left over from the race does not last into this screen.
        HoldScreen(false);
        m_levelUpShown += dt;
        if (!m_levelUpPressed && m_levelUpShown > PRESS_DELAY)
            m_levelUpPressed = PressButtonUnder(levelUp->GetGameObject());
        return;
    }
    m_levelUpShown = 0.0f;
    m_levelUpPressed = false;

    GameObject* start = controller->m_startScreen.Get();
    if (start && start->ActiveInHierarchy() &&
        controller->GetGameState() != GameController::GameState::RACE) {
        m_startScreenShown += dt;
        // Shopping comes at 0.5 s and play at 1 s, so the wardrobe is used while the start screen
        // is still up. The flag is set before the attempt: one try per showing, bought or not.
        if (!m_shopped && m_startScreenShown > PRESS_DELAY * 0.5f) {
            m_shopped = true;
            ShopForAHat(start);
        }
        if (!m_startPressed && m_startScreenShown > PRESS_DELAY)
            m_startPressed = PressButtonUnder(start);
    } else {
        m_startScreenShown = 0.0f;
        m_startPressed = false;
        m_shopped = false;
    }
    // The state is read again because the press above may have changed it; if the race is already
    // on, it is played from this same frame.
    if (controller->GetGameState() != GameController::GameState::RACE) {
        m_inRace = false;
        HoldScreen(false);
        return;
    }
    if (!m_inRace) {
        // A new race: a new day's form.
        m_inRace = true;
        // The style and the later draws of the race share this named stream, which the hand keeps
        // by pointer.
        RandomStream& stream = Random::Stream("self-player");
        m_hand.BeginRace(PlayStyle::Draw(stream), stream);
        m_nextPlaceSample = PLACE_SAMPLE_PERIOD;
    }
    HoldScreen(m_hand.Hold(dt, WaitingForAHazard(*controller)));
    if (m_hand.RaceTime() >= m_nextPlaceSample) {
        // Steps from the previous mark, not from the current time, so late frames do not add up:
        // samples fall due at 5, 10, 15 s. The mark moves on even when PlayerPlace() is not 0 and
        // nothing is reported.
        m_nextPlaceSample += PLACE_SAMPLE_PERIOD;
        if (controller->PlayerPlace() == 0)
            ReportPlace();
    }
}

void AutoPlayer::ShopForAHat(GameObject* startScreen) {
    auto* panel = startScreen->GetComponentInChildren<WardrobePanel>(false);
    Wardrobe* wardrobe = Wardrobe::Instance();
    TBGameplay::SimpleBank* bank = TBGameplay::SimpleBank::Instance();
    if (!panel || !wardrobe || !bank)
        return;
    int wanted = -1;
    // Finds the cheapest unowned hat the coins cover; the strict comparison keeps the earlier one
    // on a tie. With 300 coins and unowned hats at 250, 100 and 100, wanted goes from 0 to 1 and
    // stays there.
    for (int i = 0; i < wardrobe->Count(Wardrobe::Kind::HAT); ++i)
        if (!wardrobe->IsOwned(Wardrobe::Kind::HAT, i) &&
            bank->CanAfford(wardrobe->Price(Wardrobe::Kind::HAT, i)) &&
            (wanted < 0 || wardrobe->Price(Wardrobe::Kind::HAT, i) <
                               wardrobe->Price(Wardrobe::Kind::HAT, wanted)))
            wanted = i;
    if (wanted < 0)
        return;
    // Through the wardrobe's own arrows and button, as a player would.
    for (int step = 0; step < wardrobe->Count(Wardrobe::Kind::HAT) &&
                       panel->Browsed(Wardrobe::Kind::HAT) != wanted;
         ++step)
        panel->NextHat();
    // The browsing loop stops after Count steps at the latest, so it ends even if the arrows never
    // land on wanted.
    panel->HatAction();
}

void AutoPlayer::ReportPlace() {
    nlohmann::json& races = RunReport::Fields()["races"];
    if (!races.is_array() || races.empty())
        return;
    nlohmann::json& race = races.back();
    // A race marked finished takes no more samples; a missing "finished" field counts as still
    // running.
    if (race.value("finished", false))
        return;
    race["player_places"].push_back(RaceStandings::LocalPlayerPlace());
}

bool AutoPlayer::WaitingForAHazard(const GameController& controller) {
    // The racer's own path-finder keeps track of the pause zones it stands in, as the opponents'
    // do; a player who plays well lets go there until the hazard ahead is safe to pass.
    Giraffe* player = controller.PlayerGiraffe();
    if (!player)
        return false;
    const auto* ai = player->GetGameObject()->GetComponent<AIController>();
    // A racer without an AIController counts as not waiting.
    return ai && !ai->OkToMoveForward();
}

ENGINE_REGISTER_COMPONENT(AutoPlayer);
