#pragma once
// Drags a physics body around the floor plane in the direction of the finger's drag: while the
// pointer is held, the direction from where the press began to the pointer (screen right to
// world x, screen up to world z) pushes the body with full force whatever the drag's length,
// optionally turning it toward its motion. INVERT pushes the other way.
//
// From data: {"type": "InfinityControls", "m_speed": 10, "m_setLookAt": true, "m_direction": -1}
// on an object with a Rigidbody; the scene's main camera gives the viewport.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

/// Drag-to-push control.
class InfinityControls : public engine::Component {
public:
    /// The sign of the push.
    enum class Direction { NON_INVERT = 1, INVERT = -1 };

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<InfinityControls>& t);

    /// The current drag direction on the floor (unit length, or zero when not dragging).
    engine::Vector3 GetMoveDirecrtion() const { return m_directionVec; }
    /// The push strength.
    float GetSpeed() const { return m_speed; }
    /// Pushes the body along dir for one physics step (and turns it, with m_setLookAt).
    void MoveInDirection(engine::Vector3 dir);

    void Awake();
    void Update();
    void FixedUpdate() { MoveInDirection(m_directionVec); }

    float m_speed = 10;
    float m_rotationLerp = 0.5f;
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;
    engine::Ref<engine::Rigidbody> m_body;
    engine::Vector3 m_initialMousePress{0, 0, 0};
    engine::Vector3 m_directionVec{0, 0, 0};
    engine::Ref<engine::Camera> m_camera;

private:
    engine::Vector3 PointerInViewport() const;
};
