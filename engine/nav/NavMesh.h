#pragma once
// The game's entry to path finding: static queries against the navigation mesh of the levels
// that are loaded. The navigation system bakes that mesh when scenes load and makes it active
// here; code asking for a path never holds the mesh itself.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

/// Static path queries over the active navigation mesh. Main thread only.
class NavMesh {
public:
    /// Area mask that admits every area.
    static constexpr int AllAreas = -1;

    /// Fills `path` with the corners of the shortest path from start to end over the areas in
    /// `areaMask`; the first corner is the start point on the mesh. An empty, invalid path (and
    /// false) when there is no active mesh or either end is off it beyond the search extent.
    static bool CalculatePath(const Vector3& start, const Vector3& end, int areaMask,
                              NavMeshPath& path);
    /// Closest point of the active mesh near `point` (within its query extents); false if none.
    static bool SamplePosition(const Vector3& point, int areaMask, Vector3& onMesh);

    /// Makes `data` the mesh that queries run against (nullptr: no mesh).
    static void SetActive(std::shared_ptr<const NavMeshData> data);
    /// The active mesh, or nullptr.
    static std::shared_ptr<const NavMeshData> Active();

    /// Asks for `bake` to run before the next query (the navigation system defers rebakes this
    /// way so several scene changes in one frame cost one bake); nullptr cancels it.
    static void SetPendingBake(std::function<void()> bake);
    /// Runs the pending bake now, if any.
    static void FlushPendingBake();

    /// Appends the active mesh's outlines for the renderer's debug pass (nothing without a mesh).
    static void AppendDebugLines(std::vector<NavDebugLine>& out);
    /// Colour of polygon edges inside the mesh in debug drawing.
    static constexpr Color DEBUG_INNER_COLOR{0.0f, 0.75f, 1.0f, 0.35f};
    /// Colour of the mesh border in debug drawing.
    static constexpr Color DEBUG_BORDER_COLOR{0.0f, 0.3f, 0.9f, 1.0f};
};

}  // namespace engine
