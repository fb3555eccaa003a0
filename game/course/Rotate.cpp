#include "game/course/Rotate.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Rotate);
ENGINE_ENUM_NAMES(Rotate::Axis, "X", "Y", "Z");

void Rotate::Reflect(TypeBuilder<Rotate>& t) {
    ENGINE_FIELD(t, m_rotationAxis);
    ENGINE_FIELD(t, m_speed);
}

void Rotate::Start() {
    m_eulerAngles = GetTransform()->EulerAngles();
}

void Rotate::Update() {
    const int axis = int(m_rotationAxis);
    if (axis >= 0 && axis <= 2)
        m_eulerAngles[axis] += m_speed * Time::DeltaTime();
    // Whatever the axis, the rotation is written: an unknown axis holds the first-frame rotation.
    GetTransform()->SetRotation(Quat::Euler(m_eulerAngles));
}
