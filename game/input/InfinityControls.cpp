/*
 * Turns a held pointer into a floor direction once per frame and applies it in the physics step.
 * Update writes m_directionVec, and FixedUpdate passes it to MoveInDirection, so a push lasts
 * until a frame sees the button up. Press origin and pointer are both viewport fractions, which
 * keeps them comparable.
 */
#include "game/input/InfinityControls.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

void InfinityControls::Reflect(engine::TypeBuilder<InfinityControls>& t) {
    ENGINE_FIELD(t, m_speed);
    ENGINE_FIELD(t, m_rotationLerp);
    ENGINE_FIELD(t, m_direction);
    ENGINE_FIELD(t, m_setLookAt);
}

void InfinityControls::Awake() {
    m_body = engine::Ref<engine::Rigidbody>(GetGameObject()->GetComponent<engine::Rigidbody>());
    m_camera = engine::Ref<engine::Camera>(engine::Camera::Main());
}

// Maps pixels to fractions of the camera's rectangle, or of the whole screen without a camera: x
// 300 in a rectangle starting at 100 and 400 wide gives 0.5. An empty rectangle gives zero instead
// of dividing by it.
engine::Vector3 InfinityControls::PointerInViewport() const {
    engine::Vector2 p = engine::Input::MousePosition();
    engine::Vector4 rect{0, 0, engine::Input::ScreenSize().x, engine::Input::ScreenSize().y};
    if (engine::Camera* camera = m_camera.Get())
        rect = camera->PixelRect();
    if (rect.z <= 0 || rect.w <= 0)
        return {0, 0, 0};
    return {(p.x - rect.x) / rect.z, (p.y - rect.y) / rect.w, 0};
}

void InfinityControls::Update() {
    // Looks the main camera up again whenever the reference is empty, as Awake may have found
    // none.
    if (!m_camera)
        m_camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    if (engine::Input::GetMouseButtonDown(0))
        m_initialMousePress = PointerInViewport();
    if (engine::Input::GetMouseButton(0)) {
        engine::Vector3 d = engine::Vec::Normalized(PointerInViewport() - m_initialMousePress);
        m_directionVec = {d.x, 0, d.y};
    } else {
        m_directionVec = {0, 0, 0};
    }
}

void InfinityControls::MoveInDirection(engine::Vector3 dir) {
    // Without a drag the body keeps its present facing.
    if (dir == engine::Vector3{0, 0, 0})
        return;
    const float sign = m_direction == Direction::INVERT ? -1.0f : 1.0f;
    if (engine::Rigidbody* body = m_body.Get())
        body->AddForce(dir * m_speed * sign * engine::Time::FixedDeltaTime());
    if (m_setLookAt) {
        engine::Vector3 v = dir * sign;
        engine::Quaternion look = engine::Quat::LookRotation({v.x, 0, v.z});
        engine::Transform* t = GetTransform();
        // m_rotationLerp is the share of the remaining turn made per call, so the turn slows as it
        // nears the target.
        t->SetRotation(engine::Quat::Slerp(t->Rotation(), look, m_rotationLerp));
    }
}

ENGINE_REGISTER_COMPONENT(InfinityControls);
