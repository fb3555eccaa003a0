#include "game/race/StartScreen.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"
#include "game/common/Utils.h"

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
    return place > 0 ? "Best: " + Utils::OrdinalNumber(place) : std::string();
}

void StartScreen::OnEnable() {
    m_pressed = false;
    if (Text* caption = m_levelNumberText.Get())
        caption->SetText(LevelCaption(GameManager::GetCurrentLevel()));
    const std::string best = BestPlaceCaption(GameController::BestPlace(GameManager::GetCurrentLevel()));
    if (Text* text = m_bestPlaceText.Get())
        text->SetText(best);
    if (GameObject* box = m_bestPlaceBox.Get())
        box->SetActive(!best.empty());
    m_animator = GetGameObject()->GetComponent<Animator>();
    if (Animator* a = m_animator.Get())
        a->Play("intro", 0, 0.0f);
}

void StartScreen::PressedPlay() {
    if (m_pressed)
        return;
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
