#pragma once
// A body spinning about one world axis under physics at a steady rate (a sweeping arm), so that
// it shoves racers it meets. The cycle value is its angle about that axis in degrees, [0, 360).
#include "engine/math/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/MovingObstacle.h"

namespace engine {
class Rigidbody;
}

/// A spinning physics body.
class RotateRigidbody : public MovingObstacle {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static void Reflect(engine::TypeBuilder<RotateRigidbody>& t);

    /// angle brought into [0, 360) by whole turns.
    static float WrapDegrees(float angle);

    float GetCycleValue() override;
    void Start();
    void Update();

    Axis m_rotationAxis = Axis::Y;
    float m_speed = 90.0f;  ///< degrees per second
    bool m_printYRotValue = false;
    /// The nominal rotation, integrated every frame (degrees).
    engine::Vector3 m_eulerAngles{0.0f};
    engine::Ref<engine::Rigidbody> m_rigidbody;
};
