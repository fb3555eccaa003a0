/*
 * Resets a path to empty and invalid together, and walks neighbouring corners in pairs to measure
 * or draw its segments.
 */
#include "engine/nav/NavMeshPath.h"

namespace engine {

void NavMeshPath::ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
}

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Starting at 1 avoids size() - 1, which would wrap for an empty path.
    for (size_t i = 1; i < corners.size(); ++i)
        length += Vec::Distance(corners[i - 1], corners[i]);
    return length;
}

void NavMeshPath::AppendDebugLines(std::vector<NavDebugLine>& out, const Color& color) const {
    for (size_t i = 1; i < corners.size(); ++i)
        out.push_back({corners[i - 1], corners[i], color});
}

}  // namespace engine
