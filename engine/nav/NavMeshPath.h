#pragma once
// A path over the navigation mesh as the agents steer along it: the corner points where the
// straight segments turn, from the start to the end.
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavDebugLine.h"

namespace engine {

/// How much of the asked-for path was found.
enum class NavMeshPathStatus {
    PathComplete,  ///< the corners reach the end point
    PathPartial,   ///< the end is on the mesh but unreachable; the corners end as close as possible
    PathInvalid,   ///< no path: an end is off the mesh, or nothing was asked yet
};

/// Corner points of a path; refilled in place by NavMesh::CalculatePath.
class NavMeshPath {
public:
    /// Corner points; the first is the start point placed on the mesh, the last the end point.
    std::vector<Vector3> corners;
    /// Outcome of the query that filled the corners.
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    /// Empties the corners and marks the path invalid.
    void ClearCorners();
    /// Sum of the straight segment lengths, world units (0 for fewer than two corners).
    float Length() const;
    /// Appends one line per segment, for the renderer's debug pass.
    void AppendDebugLines(std::vector<NavDebugLine>& out, const Color& color) const;
};

}  // namespace engine
