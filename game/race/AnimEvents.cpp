/*
 * Turns the countdown clip's events into s_countdown values and starts the race. After OnEnable,
 * successive CountDown calls raise 3, 2, 1, then 0.
 */
#include "game/race/AnimEvents.h"

#include "engine/core/Log.h"
#include "game/events/RaceEvents.h"
#include "game/race/GameController.h"

void AnimEvents::Reflect(engine::TypeBuilder<AnimEvents>& t) {
    t.Method("StartCarDriving", &AnimEvents::StartCarDriving);
    t.Method("CountDown", &AnimEvents::CountDown);
}

void AnimEvents::StartCarDriving() {
    engine::Log::Info("StartCarDriving", Name());
    // Raises 0 whatever m_count holds, before the controller sets the racers driving.
    RaceEvents::s_countdown.Raise(0);
    if (GameController* controller = GameController::Instance())
        controller->StartGiraffesDriving();
}

void AnimEvents::CountDown() {
    engine::Log::Info("CountDown", Name());
    // The clip counts 3, 2, 1 on its first three events.
    RaceEvents::s_countdown.Raise(m_count > 0 ? m_count-- : 0);
}

void AnimEvents::OnEnable() {
    m_count = 3;
}

ENGINE_REGISTER_COMPONENT(AnimEvents);
