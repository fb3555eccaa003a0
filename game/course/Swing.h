#pragma once
// A body swinging back and forth about one axis (a pendulum, a swinging gate), turned directly
// rather than through physics. It reports no cycle value.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A swinging transform.
class Swing : public engine::Component {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static void Reflect(engine::TypeBuilder<Swing>& t);

    void Start();
    void Update();

    Axis m_oscillationAxis = Axis::Z;
    float m_magnitude = 90.0f;  ///< degrees
    float m_frequency = 0.25f;  ///< cycles per second
    float m_phase = 0.0f;       ///< degrees
    engine::Vector3 m_startEulerAngles{0.0f};
    float m_angle = 0.0f;  ///< radians
};
