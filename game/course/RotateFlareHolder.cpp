/*
 * Applies three small turns per frame, each multiplied on the right of the local rotation, so
 * later ones act about axes the earlier ones have tilted.
 */
#include "game/course/RotateFlareHolder.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RotateFlareHolder);

void RotateFlareHolder::Update() {
    const float dt = Time::DeltaTime();
    Transform* t = GetTransform();
    t->SetLocalRotation(t->LocalRotation() * Quat::AngleAxis(DOWN_SPEED * dt, -Vec::Up));
    t->SetLocalRotation(t->LocalRotation() * Quat::AngleAxis(LEFT_SPEED * dt, -Vec::Right));
    t->SetLocalRotation(t->LocalRotation() * Quat::AngleAxis(BACK_SPEED * dt, -Vec::Forward));
}
