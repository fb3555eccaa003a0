#pragma once
// A body sliding back and forth along one world axis under physics, so that it shoves racers it
// meets. Each frame its velocity becomes exactly what reaches the next target in one frame. The
// offset may be clamped, making it dwell at the ends. The cycle value is its phase in radians.
#include "engine/math/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/MovingObstacle.h"

namespace engine {
class Rigidbody;
}

/// An oscillating physics body.
class OscillateRigidbody : public MovingObstacle {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static void Reflect(engine::TypeBuilder<OscillateRigidbody>& t);

    /// The offset along the axis for a phase angle (radians), clamped to [clampMin, clampMax].
    static float Offset(float angle, float magnitude, float clampMin, float clampMax);

    float GetCycleValue() override;
    void Start();
    void Update();

    Axis m_oscillationAxis = Axis::X;
    float m_magnitude = 40.0f;  ///< world units
    float m_frequency = 0.25f;  ///< cycles per second
    float m_phase = 0.0f;       ///< degrees
    float m_clampMin = -3.4028235e38f;
    float m_clampMax = 3.4028235e38f;
    bool m_printCycleValue = false;
    engine::Vector3 m_startPosition{0.0f};
    float m_angle = 0.0f;  ///< radians
    engine::Ref<engine::Rigidbody> m_rigidbody;
};
