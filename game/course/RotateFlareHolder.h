#pragma once
// Tumbles its transform slowly about three of its own axes at different rates, so that flares
// held by it glint from ever-changing angles.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A slowly tumbling holder.
class RotateFlareHolder : public engine::Component {
public:
    /// Degrees per second about the local downward, leftward and backward axes.
    static constexpr float DOWN_SPEED = 60.0f;
    static constexpr float LEFT_SPEED = 30.0f;
    static constexpr float BACK_SPEED = 12.0f;

    void Update();
};
