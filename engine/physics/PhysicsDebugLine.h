#pragma once
// Line segments the physics leaves for the debug pass (collider outlines, ray casts).
#include "engine/core/DebugLines.h"

namespace engine {

/// One coloured world-space line segment.
using PhysicsDebugLine = DebugLine;

}  // namespace engine
