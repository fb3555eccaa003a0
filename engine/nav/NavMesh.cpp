#include "engine/nav/NavMesh.h"

namespace engine {
namespace {
std::shared_ptr<const NavMeshData>& ActiveMesh() {
    static std::shared_ptr<const NavMeshData> s_active;
    return s_active;
}
}  // namespace

bool NavMesh::CalculatePath(const Vector3& start, const Vector3& end, int areaMask,
                            NavMeshPath& path) {
    const std::shared_ptr<const NavMeshData>& mesh = ActiveMesh();
    if (!mesh) {
        path.ClearCorners();
        return false;
    }
    return mesh->CalculatePath(start, end, areaMask, path);
}

bool NavMesh::SamplePosition(const Vector3& point, int areaMask, Vector3& onMesh) {
    const std::shared_ptr<const NavMeshData>& mesh = ActiveMesh();
    return mesh && mesh->SamplePosition(point, areaMask, onMesh);
}

void NavMesh::SetActive(std::shared_ptr<const NavMeshData> data) { ActiveMesh() = std::move(data); }

std::shared_ptr<const NavMeshData> NavMesh::Active() { return ActiveMesh(); }

void NavMesh::AppendDebugLines(std::vector<NavDebugLine>& out) {
    if (const auto& mesh = ActiveMesh()) {
        mesh->AppendDebugLines(out, DEBUG_INNER_COLOR, DEBUG_BORDER_COLOR);
    }
}

}  // namespace engine
