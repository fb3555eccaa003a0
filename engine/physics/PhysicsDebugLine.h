#pragma once
// Line segments the physics hands to the renderer's debug pass (collider outlines, ray casts).
#include "engine/math/Math.h"

namespace engine {

/// One coloured world-space line segment.
struct PhysicsDebugLine {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color;
};

}  // namespace engine
