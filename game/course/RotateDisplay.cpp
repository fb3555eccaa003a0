/*
 * Each frame turns the transform by speed times the frame time, so the rate does not depend on
 * frame rate.
 */
#include "game/course/RotateDisplay.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RotateDisplay);

void RotateDisplay::Reflect(TypeBuilder<RotateDisplay>& t) {
    ENGINE_FIELD(t, speed);
}

void RotateDisplay::Update() {
    GetTransform()->Rotate(speed * Time::DeltaTime());
}
