/*
 * Keeps one process-wide mesh slot and one deferred-bake slot, and sends static queries to the
 * mesh. Path, sample and debug calls flush the deferred bake first, so they see its result.
 * Active() does not flush, so it can still return the mesh from before a requested bake.
 */
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {
std::shared_ptr<const NavMeshData>& ActiveMesh() {
    static std::shared_ptr<const NavMeshData> s_active;
    return s_active;
}
std::function<void()>& PendingBake() {
    static std::function<void()> s_pending;
    return s_pending;
}
}  // namespace

void NavMesh::SetPendingBake(std::function<void()> bake) {
    PendingBake() = std::move(bake);
}

void NavMesh::FlushPendingBake() {
    // Taken out first: the bake may itself set the mesh or ask for another bake.
    std::function<void()> bake = std::move(PendingBake());
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    // Doing it after bake() would erase a request made by the bake itself.
    PendingBake() = nullptr;
    if (bake)
        bake();
}

bool NavMesh::CalculatePath(const Vector3& start, const Vector3& end, int areaMask,
                            NavMeshPath& path) {
    FlushPendingBake();
    // Read after the flush, because the bake may replace the active mesh.
    const std::shared_ptr<const NavMeshData>& mesh = ActiveMesh();
    if (!mesh) {
        path.ClearCorners();
        return false;
    }
    return mesh->CalculatePath(start, end, areaMask, path);
}

bool NavMesh::SamplePosition(const Vector3& point, int areaMask, Vector3& onMesh) {
    FlushPendingBake();
    const std::shared_ptr<const NavMeshData>& mesh = ActiveMesh();
    return mesh && mesh->SamplePosition(point, areaMask, onMesh);
}

void NavMesh::SetActive(std::shared_ptr<const NavMeshData> data) {
    ActiveMesh() = std::move(data);
}

std::shared_ptr<const NavMeshData> NavMesh::Active() {
    return ActiveMesh();
}

void NavMesh::AppendDebugLines(std::vector<NavDebugLine>& out) {
    FlushPendingBake();
    if (const auto& mesh = ActiveMesh()) {
        mesh->AppendDebugLines(out, DEBUG_INNER_COLOR, DEBUG_BORDER_COLOR);
    }
}

}  // namespace engine
