#include "game/race/AnimEvents.h"

#include "engine/core/Log.h"
#include "game/race/GameController.h"

void AnimEvents::Reflect(engine::TypeBuilder<AnimEvents>& t) {
    t.Method("StartCarDriving", &AnimEvents::StartCarDriving);
    t.Method("CountDown", &AnimEvents::CountDown);
}

void AnimEvents::StartCarDriving() {
    engine::Log::Info("StartCarDriving", Name());
    if (GameController* controller = GameController::Instance())
        controller->StartGiraffesDriving();
}

void AnimEvents::CountDown() {
    engine::Log::Info("CountDown", Name());
}

ENGINE_REGISTER_COMPONENT(AnimEvents);
