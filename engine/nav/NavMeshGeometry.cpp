/*
 * Builds a triangle soup in three parallel arrays and tests whether it can be baked. Each shape
 * first notes the current vertex count, then appends world-space vertices and indices shifted by
 * that count, so shapes can be added in any order without disturbing earlier ones. Boxes are built
 * from quads, and spheres and capsules share one ring generator. The arrays must stay in step,
 * with three indices and one area per triangle, and the final check confirms this because callers
 * can also write to the arrays directly.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                  uint8_t area) {
    assert((area < AREA_COUNT || area == NOT_WALKABLE) && "navigation area out of range");
    // Taken before the vertices go in, so it is the index of a. With 10 vertices present, the new
    // triangle is 10, 11, 12.
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

void NavMeshGeometry::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c,
                              const Vector3& d, uint8_t area) {
    // Asserts vanish when NDEBUG is defined; Check repeats this test at run time and refuses the
    // soup.
    assert((area < AREA_COUNT || area == NOT_WALKABLE) && "navigation area out of range");
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Splits the quad along the diagonal a-c into (a, b, c) and (a, c, d). Corners given out of
    // edge order would make the two triangles overlap instead of covering the quad.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    areas.push_back(area);
    areas.push_back(area);
}

void NavMeshGeometry::AddBox(const Matrix4& localToWorld, const Vector3& halfSize, uint8_t area) {
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 (binary 101) is the corner at +x, -y, +z.
        Vector3 local((i & 1) ? halfSize.x : -halfSize.x, (i & 2) ? halfSize.y : -halfSize.y,
                      (i & 4) ? halfSize.z : -halfSize.z);
        // The w of 1 lets the translation in the matrix apply; with 0 the box would stay at the
        // origin.
        corner[i] = Vector3(localToWorld * Vector4(local, 1.0f));
    }
    // Faces as corner indices around each face's edge (bit 0 = x, bit 1 = y, bit 2 = z).
    static constexpr int FACES[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Neighbouring entries in a face differ in one bit, so each step follows a box edge, as
    // AddQuad needs. Faces don't share vertices, so a box adds 24 of them.
    for (const auto& f : FACES)
        AddQuad(corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]], area);
}

namespace {
constexpr int ROUND_SEGMENTS = 12;  // around the axis
constexpr int ROUND_RINGS = 6;      // pole to pole; even, so the equator is a ring

// A ball split at its equator, the two halves `halfGap` apart along local axis `axis`: a
// sphere for a gap of 0, a capsule otherwise. Rings run from one pole to the other.
void AddRoundShape(NavMeshGeometry& g, const Matrix4& localToWorld, const Vector3& center,
                   float radius, float halfGap, int axis, uint8_t area) {
    // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const int base = static_cast<int>(g.vertices.size());
    // ROUND_RINGS + 2 rings: the equator appears twice, once per half.
    for (int ring = 0; ring <= ROUND_RINGS + 1; ++ring) {
        // Repeats the equator's latitude: rings 3 and 4 both give 3, and the last ring, 7, gives
        // 6, the bottom pole.
        int latIndex = ring <= ROUND_RINGS / 2 ? ring : ring - 1;
        float lat = Mathf::PI * static_cast<float>(latIndex) / ROUND_RINGS;  // 0 at the top pole
        // The first half moves up the axis and the second half down. With radius 0.5 and halfGap
        // 0.5, the poles lie at +1 and -1 and the equator rings at +0.5 and -0.5.
        float along = radius * std::cos(lat) + (ring <= ROUND_RINGS / 2 ? halfGap : -halfGap);
        float across = radius * std::sin(lat);
        for (int seg = 0; seg < ROUND_SEGMENTS; ++seg) {
            float lon = 2.0f * Mathf::PI * static_cast<float>(seg) / ROUND_SEGMENTS;
            Vector3 local = center;
            local[axis] += along;
            local[u] += across * std::cos(lon);
            local[v] += across * std::sin(lon);
            g.vertices.push_back(Vector3(localToWorld * Vector4(local, 1.0f)));
        }
    }
    // Eight rings leave seven bands between them, so ring + 1 stays valid at the last step. Band 3
    // joins the two equator rings and forms the straight side of a capsule.
    for (int ring = 0; ring <= ROUND_RINGS; ++ring) {
        for (int seg = 0; seg < ROUND_SEGMENTS; ++seg) {
            // Wraps the last segment back to the first, closing the ring: after 11 comes 0.
            int next = (seg + 1) % ROUND_SEGMENTS;
            // a and b are neighbours on this ring, c and d the points below them on the next; the
            // cell is cut along b-c.
            int a = base + ring * ROUND_SEGMENTS + seg, b = base + ring * ROUND_SEGMENTS + next;
            int c = a + ROUND_SEGMENTS, d = b + ROUND_SEGMENTS;
            // Rings at the poles collapse to a point; their slivers have no area and are dropped.
            if (ring != 0) {
                g.indices.insert(g.indices.end(), {a, c, b});
                g.areas.push_back(area);
            }
            if (ring != ROUND_RINGS) {
                g.indices.insert(g.indices.end(), {b, c, d});
                g.areas.push_back(area);
            }
        }
    }
}
}  // namespace

void NavMeshGeometry::AddSphere(const Matrix4& localToWorld, const Vector3& center, float radius,
                                uint8_t area) {
    AddRoundShape(*this, localToWorld, center, radius, 0.0f, 1, area);
}

void NavMeshGeometry::AddCapsule(const Matrix4& localToWorld, const Vector3& center, float radius,
                                 float height, int direction, uint8_t area) {
    assert(direction >= 0 && direction <= 2 && "capsule direction is 0, 1 or 2");
    // Height includes both caps, so height 2 with radius 0.5 leaves a half gap of 0.5. A height
    // below twice the radius clamps to 0 and gives a sphere of the full radius, taller than asked.
    float halfGap = std::max(0.0f, height * 0.5f - radius);
    AddRoundShape(*this, localToWorld, center, radius, halfGap, direction, area);
}

void NavMeshGeometry::AddMesh(const Matrix4& localToWorld, const std::vector<Vector3>& meshVertices,
                              const std::vector<uint32_t>& meshIndices, uint8_t area) {
    // All mesh vertices are copied, even unused ones, so a mesh index needs only this offset to
    // stay correct.
    const int base = static_cast<int>(vertices.size());
    for (const Vector3& p : meshVertices)
        vertices.push_back(Vector3(localToWorld * Vector4(p, 1.0f)));
    // Integer division drops an incomplete last triangle: 8 indices are read as 6.
    const size_t whole = meshIndices.size() / 3 * 3;
    for (size_t i = 0; i < whole; i += 3) {
        // Tested while still unsigned and before anything is appended, so a skipped triangle
        // leaves neither indices nor an area behind.
        if (meshIndices[i] >= meshVertices.size() || meshIndices[i + 1] >= meshVertices.size() ||
            meshIndices[i + 2] >= meshVertices.size()) {
            continue;  // a broken triangle of a mesh asset is skipped, not baked as garbage
        }
        for (size_t k = 0; k < 3; ++k)
            indices.push_back(base + static_cast<int>(meshIndices[i + k]));
        areas.push_back(area);
    }
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices)
        indices.push_back(base + i);
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

void NavMeshGeometry::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
}

// Runs the tests in order and stops at the first failure, so one problem is logged per call. Later
// loops rely on the array sizes having been compared first.
bool NavMeshGeometry::Check(const NavMeshGeometry& g, const NavMeshBuildSettings& settings,
                            std::string_view context) {
    std::string error;
    if (!settings.Validate(error)) {
        Log::Error(error + "; no navigation mesh baked", context);
        return false;
    }
    if (g.indices.size() % 3 != 0 || g.areas.size() != g.indices.size() / 3) {
        Log::Error("navigation geometry has " + std::to_string(g.indices.size()) + " indices and " +
                       std::to_string(g.areas.size()) + " areas; expected three indices per area",
                   context);
        return false;
    }
    // Blockers count as triangles too, so a soup made only of them passes this test.
    if (g.TriangleCount() == 0) {
        Log::Warning("no walkable geometry to bake a navigation mesh from", context);
        return false;
    }
    for (size_t i = 0; i < g.indices.size(); ++i) {
        if (g.indices[i] < 0 || g.indices[i] >= static_cast<int>(g.vertices.size())) {
            Log::Error("navigation geometry index " + std::to_string(i) + " is out of range",
                       context);
            return false;
        }
    }
    for (size_t t = 0; t < g.areas.size(); ++t) {
        const uint8_t a = g.areas[t];
        // Rejects 16 to 254; 255 is the blocker marker.
        if (a >= NavMeshGeometry::AREA_COUNT && a != NavMeshGeometry::NOT_WALKABLE) {
            Log::Error("navigation geometry triangle " + std::to_string(t) + " has area " +
                           std::to_string(a) + ", beyond the last area",
                       context);
            return false;
        }
    }
    // NaN and infinity are both refused, including those a bad transform produced while shapes
    // were added.
    for (const Vector3& v : g.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            Log::Error("navigation geometry has a vertex that is not a finite number", context);
            return false;
        }
    }
    return true;
}

}  // namespace engine
