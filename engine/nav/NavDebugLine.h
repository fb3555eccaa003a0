#pragma once
// Line segments the navigation code hands to the renderer's debug pass (mesh outlines, paths).
#include "engine/math/Math.h"

namespace engine {

/// One coloured world-space line segment.
struct NavDebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

}  // namespace engine
