#pragma once
// Turns its transform about its own axes at a steady rate (a display piece on a stand).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A transform turning about its local axes.
class RotateDisplay : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RotateDisplay>& t);
    void Update();

    /// Degrees per second about the local x, y and z axes.
    engine::Vector3 speed{0.0f, 30.0f, 0.0f};
};
