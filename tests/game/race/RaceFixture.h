#pragma once
// The race scene with its level scenarios, as the game loads it, on an in-memory progress store.
// Tests set the stored level first, then load, then drive the flow through its own buttons and
// events (or call the controller directly).
#include <cmath>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferencesStore.h"
#include "game/course/BubbleAtEnd.h"
#include "game/course/Track.h"
#include "game/progression/LiveryManager.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"
#include "game/race/StartScreen.h"
#include "game/racer/Giraffe.h"

class RaceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(1);
        engine::PlayerPrefs::SetStore(engine::PreferencesStore::CreateInMemory());
        engine::Input::SetScreenSize({540, 960});
        m_infoWas = engine::Log::InfoEnabled();
        engine::Log::SetInfoEnabled(false);  // the race flow's diagnostic lines
    }
    void TearDown() override {
        engine::Log::SetInfoEnabled(m_infoWas);
        EngineTest::TearDown();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    /// Loads the race scene at a stored level index and runs until its start screen is set up.
    GameController* LoadRace(int level = 0, GameController::ControlMode mode =
                                                GameController::ControlMode::VIRTUAL_JOYPAD) {
        engine::PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, level);
        engine::SceneManager::LoadSceneNow("Race");
        Controller()->SetControlMode(mode);
        Frames(3);  // first frame asks for the scenario; it loads, then the start screen is set up
        return Controller();
    }
    /// Presses play and runs until the countdown has started the race.
    void StartRace() {
        Controller()->m_startScreen->GetComponent<StartScreen>()->PressedPlay();
        for (int i = 0;
             i < 60 * 8 && Controller()->GetGameState() != GameController::GameState::RACE; ++i)
            Frames(1);
        ASSERT_EQ(Controller()->GetGameState(), GameController::GameState::RACE);
    }
    void Seconds(float s) { Frames(int(std::lround(s * 60.0f))); }

    /// A racer reaches a finish bubble, as its trigger contact does it (the player's by default).
    static void Finishes(Giraffe* racer = nullptr) {
        GameController* controller = Controller();
        Giraffe* g = racer ? racer : controller->PlayerGiraffe();
        BubbleAtEnd* bubble = Track::Instance()->GetAvailableEndBubble();
        g->FinishedRace();
        controller->BurstBubble(*bubble->GetGameObject(), *g);
    }
    static void PlayerFinishes() { Finishes(); }

    bool m_infoWas = false;

    static GameController* Controller() { return GameController::Instance(); }
    static Giraffe* Player() { return Controller()->PlayerGiraffe(); }

    static void PointerDown(engine::Vector2 at) {
        Queue(engine::InputEvent::Kind::PointerDown, at);
    }
    static void PointerMove(engine::Vector2 at) {
        Queue(engine::InputEvent::Kind::PointerMove, at);
    }
    static void PointerUp(engine::Vector2 at) { Queue(engine::InputEvent::Kind::PointerUp, at); }
    static void Queue(engine::InputEvent::Kind kind, engine::Vector2 at) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = at;
        engine::Input::QueueEvent(e);
    }
};
