#pragma once
// Turns a racer's head (the neck root and everything on it) towards where the racer is going,
// within limits and at a bounded rate. It sits on the neck root of the racer's body and
// registers that neck with the racer when enabled.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class Giraffe;

/// Yaws the neck root towards the direction of motion.
class HeadController : public engine::Component {
public:
    /// Fastest head turn, degrees per second.
    static constexpr float ROTATION_SPEED = 500.0f;
    /// Beyond this yaw off the body heading (degrees) the racer is walking backwards and the
    /// head keeps its aim.
    static constexpr float BACKWARD_YAW = 140.0f;

    static void Reflect(engine::TypeBuilder<HeadController>& t);

    /// Sets the target yaw from a world heading in degrees.
    void LookInDirection(float worldSpaceDirection);
    /// Does nothing: the head only follows the racer's motion.
    void LookAt(const engine::Vector3& point);

    /// Registers this transform as the racer's neck root (finding the racer above it when
    /// m_giraffe is not set).
    void OnEnable();
    /// Records the rest pose.
    void Start();
    /// Turns towards the motion at most ROTATION_SPEED.
    void Update();

    /// Head yaw relative to the body that the head turns toward, degrees.
    float TargetDirection() const { return m_targetDirection; }
    /// Current head yaw relative to its rest pose, degrees.
    float CurrentDirection() const { return m_currentDirection; }

    float m_maxRotation = 90.0f;     ///< largest head yaw before the multiplier, degrees
    float m_multiplier = 0.6f;       ///< share of the wanted yaw the head takes
    engine::Ref<Giraffe> m_giraffe;  ///< the racer the head belongs to

private:
    float m_targetDirection = 0.0f;
    float m_currentDirection = 0.0f;
    engine::Vector3 m_initialRotation{0};
};
