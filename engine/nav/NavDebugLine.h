#pragma once
// Line segments the navigation code leaves for the debug pass (mesh outlines, paths).
#include "engine/core/DebugLines.h"

namespace engine {

/// One coloured world-space line segment.
using NavDebugLine = DebugLine;

}  // namespace engine
