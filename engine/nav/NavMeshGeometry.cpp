#include "engine/nav/NavMeshGeometry.h"

#include <cassert>

namespace engine {

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                  uint8_t area) {
    assert((area < AREA_COUNT || area == NOT_WALKABLE) && "navigation area out of range");
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

void NavMeshGeometry::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c,
                              const Vector3& d, uint8_t area) {
    assert((area < AREA_COUNT || area == NOT_WALKABLE) && "navigation area out of range");
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    areas.push_back(area);
    areas.push_back(area);
}

void NavMeshGeometry::AddBox(const Matrix4& localToWorld, const Vector3& halfSize, uint8_t area) {
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 local((i & 1) ? halfSize.x : -halfSize.x, (i & 2) ? halfSize.y : -halfSize.y,
                      (i & 4) ? halfSize.z : -halfSize.z);
        corner[i] = Vector3(localToWorld * Vector4(local, 1.0f));
    }
    // Faces as corner indices around each face's edge (bit 0 = x, bit 1 = y, bit 2 = z).
    static constexpr int FACES[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : FACES) AddQuad(corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]], area);
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices) indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

void NavMeshGeometry::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
}

}  // namespace engine
