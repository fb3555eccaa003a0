/*
 * Runs the screen shown before a race. Enabling it resets the press and idle state, fills the
 * captions and starts the intro; Update then watches for input and lowers the frame rate when none
 * comes. Pressing play starts the outro and hands over to GameController. The target frame rate
 * belongs to the whole engine, so the paths out of idling go through WakeUp.
 */
#include "game/race/StartScreen.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/Utils.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"

using namespace engine;

void StartScreen::Reflect(TypeBuilder<StartScreen>& t) {
    ENGINE_FIELD(t, m_levelNumberText);
    ENGINE_FIELD(t, m_bestPlaceText);
    ENGINE_FIELD(t, m_bestPlaceBox);
    t.Method("PressedPlay", &StartScreen::PressedPlay);
}

std::string StartScreen::LevelCaption(int levelIndex) {
    return "Level " + std::to_string(levelIndex + 1);
}

std::string StartScreen::BestPlaceCaption(int place) {
    // OnEnable hides the box when this string is empty.
    return place > 0 ? "Best: " + Utils::OrdinalNumber(place) : std::string();
}

void StartScreen::OnEnable() {
    // Clearing the flag lets the play button work again each time the screen is shown.
    m_pressed = false;
    m_untouchedSeconds = 0.0f;
    m_lastPointer = Input::MousePosition();
    if (Text* caption = m_levelNumberText.Get())
        caption->SetText(LevelCaption(GameManager::GetCurrentLevel()));
    const std::string best =
        BestPlaceCaption(GameController::BestPlace(GameManager::GetCurrentLevel()));
    if (Text* text = m_bestPlaceText.Get())
        text->SetText(best);
    if (GameObject* box = m_bestPlaceBox.Get())
        box->SetActive(!best.empty());
    m_animator = GetGameObject()->GetComponent<Animator>();
    if (Animator* a = m_animator.Get())
        a->Play("intro", 0, 0.0f);
}

void StartScreen::OnDisable() {
    // Without this, a screen switched off while idle would leave its low frame rate to whatever
    // follows.
    WakeUp();
}

void StartScreen::Update() {
    const Vector2 pointer = Input::MousePosition();
    const bool touched =
        Input::GetMouseButton(0) || Input::TouchCount() > 0 || pointer != m_lastPointer;
    m_lastPointer = pointer;
    // Once play is pressed the idle count stays at zero, so the outro is not slowed down.
    if (touched || m_pressed) {
        m_untouchedSeconds = 0.0f;
        WakeUp();
        return;
    }
    m_untouchedSeconds += Time::DeltaTime();
    // The check on m_awakeFrameRate keeps a held rate from being overwritten by IDLE_FRAME_RATE on
    // later idle frames.
    if (m_awakeFrameRate < 0 && m_untouchedSeconds >= IDLE_SECONDS) {
        m_awakeFrameRate = Time::TargetFrameRate();
        Time::SetTargetFrameRate(IDLE_FRAME_RATE);
    }
}

void StartScreen::WakeUp() {
    if (m_awakeFrameRate >= 0)
        Time::SetTargetFrameRate(m_awakeFrameRate);
    m_awakeFrameRate = -1;
}

void StartScreen::PressedPlay() {
    WakeUp();
    if (m_pressed)
        return;
    // Set before the controller is called, so a further press returns early.
    m_pressed = true;
    Log::Info("Pressed play", Name());
    if (Animator* a = m_animator.Get())
        a->Play("outro", 0, 0.0f);
    if (GameController* controller = GameController::Instance())
        controller->StartPreRaceSequence();
    else
        Log::Error("no race controller: play does nothing", Name());
}

ENGINE_REGISTER_COMPONENT(StartScreen);
