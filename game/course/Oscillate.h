#pragma once
// Bobs its transform back and forth along one world axis (no physics): floating pickups,
// drifting scenery.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A transform oscillating along one world axis.
class Oscillate : public engine::Component {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static void Reflect(engine::TypeBuilder<Oscillate>& t);

    void Start();
    void Update();

    Axis m_oscillationAxis = Axis::Y;
    float m_magnitude = 40.0f;  ///< world units
    float m_frequency = 0.25f;  ///< cycles per second
    float m_phase = 0.0f;       ///< degrees
    engine::Vector3 m_startPosition{0.0f};
    float m_angle = 0.0f;  ///< radians
};
