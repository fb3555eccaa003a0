#pragma once
// Where systems leave the line segments they want drawn for debugging (collider outlines and
// ray casts, the navigation mesh). Each system is given a sink (its SetDebugLineSink) and
// replaces its own set there whenever it refreshes it; whoever owns the sink draws every set.
// A system knows nothing of what draws, and the sink nothing of which systems fill it.
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// One coloured world-space line segment.
struct DebugLine {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color;
};

/// Debug lines by the source that left them.
class DebugLineSink {
public:
    /// Replaces source's lines (empty: that source draws nothing).
    void Set(const void* source, const std::vector<DebugLine>& lines);
    /// Every source's lines, sources in the order they first set theirs.
    std::vector<DebugLine> All() const;
    /// Forgets every source's lines.
    void Clear();

private:
    std::vector<std::pair<const void*, std::vector<DebugLine>>> m_sets;
};

}  // namespace engine
