#pragma once
// Spins its transform about one world axis at a steady rate (no physics): fan blades, windmills,
// pickups turning on the spot. While disabled it holds its angle, so blades resume where they
// stopped.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A transform spinning about one world axis.
class Rotate : public engine::Component {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static void Reflect(engine::TypeBuilder<Rotate>& t);

    void Start();
    void Update();

    Axis m_rotationAxis = Axis::Y;
    float m_speed = 90.0f;  ///< degrees per second
    /// The rotation as Euler angles (degrees), integrated every frame.
    engine::Vector3 m_eulerAngles{0.0f};
};
