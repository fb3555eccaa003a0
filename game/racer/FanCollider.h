#pragma once
// The wind volume of a fan: a racer inside the trigger receives its wind (and gusts with it).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A fan's wind volume.
class FanCollider : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FanCollider>& t);

    /// The wind a racer inside receives, world units per second.
    engine::Vector3 WindSpeed() const { return m_windSpeed; }

    /// World units per second.
    engine::Vector3 m_windSpeed{0.0f, 0.0f, 40.0f};
};
