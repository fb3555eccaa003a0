#pragma once
// Where systems leave the line segments they want drawn for debugging (collider outlines and
// ray casts, the navigation mesh): each source replaces its own set whenever it refreshes it,
// and whatever draws (the renderer's debug pass) reads them all. Neither side knows the other.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// One coloured world-space line segment.
struct DebugLine {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color;
};

/// The sources of debug lines.
enum class DebugLineSource { Physics, Navigation, Count };

/// The frame's debug lines, by source.
class DebugLines {
public:
    /// Replaces source's lines (empty: that source draws nothing).
    static void Set(DebugLineSource source, const std::vector<DebugLine>& lines);
    /// The lines of one source.
    static const std::vector<DebugLine>& Of(DebugLineSource source);
    /// Every source's lines, in source order.
    static std::vector<DebugLine> All();
    /// Forgets every source's lines (the engine's reset calls this).
    static void Clear();
};

}  // namespace engine
