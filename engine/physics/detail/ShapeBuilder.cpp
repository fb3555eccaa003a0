/*
 * Converts a ShapeDesc into a Bullet shape plus the scaled dimensions, and draws that result as
 * debug lines. BuildShape picks the branch for the kind and fills only the dimension fields that
 * kind uses, so readers must look at kind first. AppendWireShape works from those stored
 * dimensions, or from the stored triangles for a mesh, and never asks the Bullet shape itself.
 * Sizes use the absolute scale, while the centre and mesh vertices use the signed one.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

namespace {

// Bullet keeps a collision margin inside boxes; a margin wider than a thin box would turn its
// inner dimensions negative, so thin boxes get a proportionally thin margin.
constexpr float DEFAULT_MARGIN = 0.04f;
// Floor for half extents and radii, so a zero size or zero scale still builds a shape with some
// thickness.
constexpr float MIN_EXTENT = 1e-4f;

// Bullet takes the distance between the cap centres as the height, not the full length, so callers
// pass the length with both radii already removed. The default case is the Y axis.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float cylinder, int axis) {
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

// Returning early leaves built.shape null, which is what Valid() reports as a failed build.
void BuildMesh(const ShapeDesc& desc, BuiltShape& built) {
    const CollisionMesh* mesh = desc.mesh.get();
    if (mesh == nullptr || mesh->TriangleCount() == 0)
        return;
    // 32-bit indices, since a mesh may have more than 65536 vertices, and three-component
    // vertices.
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const size_t vertexCount = mesh->vertices.size();
    for (size_t t = 0; t < mesh->TriangleCount(); ++t) {
        const uint32_t i0 = mesh->indices[t * 3], i1 = mesh->indices[t * 3 + 1],
                       i2 = mesh->indices[t * 3 + 2];
        // A triangle with an index past the vertex array is skipped rather than read out of
        // bounds; the remaining triangles are still used.
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
            continue;
        // Scale is baked into the vertices so that ray casts and contacts see the same triangles.
        triangles->addTriangle(ToBt(mesh->vertices[i0] * desc.scale),
                               ToBt(mesh->vertices[i1] * desc.scale),
                               ToBt(mesh->vertices[i2] * desc.scale), false);
    }
    if (triangles->getNumTriangles() == 0)
        return;
    // The shape keeps a pointer to the triangle mesh instead of copying it, so BuiltShape has to
    // own both for as long as the shape is used. Moving the unique_ptr afterwards leaves the mesh
    // at the same address.
    built.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    built.triangles = std::move(triangles);
}

}  // namespace

BuiltShape BuildShape(const ShapeDesc& desc) {
    BuiltShape built;
    built.kind = desc.kind;
    const Vector3 absScale = glm::abs(desc.scale);
    // The signed scale mirrors the centre, while the dimensions below stay positive. With x scale
    // -2, a centre at 1 moves to -2 and a size of 3 gives a half extent of 3.
    built.offset.setOrigin(ToBt(desc.center * desc.scale));
    switch (desc.kind) {
        case ShapeKind::Box: {
            const Vector3 half =
                glm::max(glm::abs(desc.size) * absScale * 0.5f, Vector3(MIN_EXTENT));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Half extents of 0.2 and above get the full 0.04; a smallest half extent of 0.05 gets
            // 0.01.
            box->setMargin(std::min(DEFAULT_MARGIN, 0.2f * std::min({half.x, half.y, half.z})));
            built.halfExtents = half;
            built.volume = 8.0f * half.x * half.y * half.z;
            built.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere cannot become an ellipsoid, so an uneven scale uses its largest axis.
            const float r = std::max(
                std::abs(desc.radius) * std::max({absScale.x, absScale.y, absScale.z}), MIN_EXTENT);
            built.radius = r;
            built.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
            built.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ShapeKind::Capsule: {
            const int axis = std::clamp(desc.direction, 0, 2);
            // The cross-section must stay round, so the larger of the two scales across the axis
            // sets the radius.
            const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
            const float r = std::max(std::abs(desc.radius) * across, MIN_EXTENT);
            // The described height includes both caps. Height 2 and radius 0.5 at scale 1 give a
            // cylinder of 1 and a halfSegment of 0.5. A height below two radii is raised to that,
            // leaving a cylinder of 0, which is a sphere.
            const float length = std::max(std::abs(desc.height) * absScale[axis], 2.0f * r);
            const float cylinder = length - 2.0f * r;
            built.radius = r;
            built.halfSegment = 0.5f * cylinder;
            built.axis = axis;
            built.volume = Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
            built.shape = MakeCapsule(r, cylinder, axis);
            break;
        }
        case ShapeKind::Mesh:
            BuildMesh(desc, built);
            break;
    }
    return built;
}

namespace {

void AddLine(const btTransform& t, const btVector3& a, const btVector3& b, const Color& c,
             std::vector<DebugLine>& out) {
    out.push_back({FromBt(t * a), FromBt(t * b), c});
}

// Draws the circle in the plane perpendicular to axis, starting on the u axis. The last step is a
// full turn, so it closes the loop on the first point.
void AddCircle(const btTransform& t, const btVector3& centre, int axis, float r, const Color& c,
               std::vector<DebugLine>& out) {
    constexpr int SEGMENTS = 16;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    btVector3 prev = centre;
    prev[u] += r;
    for (int i = 1; i <= SEGMENTS; ++i) {
        const float a = 2.0f * Mathf::PI * float(i) / float(SEGMENTS);
        btVector3 p = centre;
        p[u] += r * std::cos(a);
        p[v] += r * std::sin(a);
        AddLine(t, prev, p, c, out);
        prev = p;
    }
}

}  // namespace

void AppendWireShape(const BuiltShape& shape, const btTransform& t, const Color& c,
                     std::vector<DebugLine>& out) {
    switch (shape.kind) {
        case ShapeKind::Box: {
            const Vector3 h = shape.halfExtents;
            for (int i = 0; i < 4; ++i) {
                // The two bits of i choose the signs of the two fixed coordinates. Each pass adds
                // one edge along x, y and z, so four passes give the box's 12 edges.
                const float sa = (i & 1) ? 1.0f : -1.0f, sb = (i & 2) ? 1.0f : -1.0f;
                AddLine(t, btVector3(-h.x, sa * h.y, sb * h.z), btVector3(h.x, sa * h.y, sb * h.z),
                        c, out);
                AddLine(t, btVector3(sa * h.x, -h.y, sb * h.z), btVector3(sa * h.x, h.y, sb * h.z),
                        c, out);
                AddLine(t, btVector3(sa * h.x, sb * h.y, -h.z), btVector3(sa * h.x, sb * h.y, h.z),
                        c, out);
            }
            break;
        }
        case ShapeKind::Sphere:
            for (int axis = 0; axis < 3; ++axis)
                AddCircle(t, btVector3(0, 0, 0), axis, shape.radius, c, out);
            break;
        case ShapeKind::Capsule: {
            btVector3 top(0, 0, 0), bottom(0, 0, 0);
            top[shape.axis] = shape.halfSegment;
            bottom[shape.axis] = -shape.halfSegment;
            // Each cap centre gets three full circles, so the halves inside the capsule are drawn
            // too.
            for (int axis = 0; axis < 3; ++axis) {
                AddCircle(t, top, axis, shape.radius, c, out);
                AddCircle(t, bottom, axis, shape.radius, c, out);
            }
            for (int side = 0; side < 4; ++side) {
                btVector3 d(0, 0, 0);
                // Picks one of the two directions across the axis, then its sign. For axis 1 the
                // four sides are +z, +x, -z and -x.
                d[(shape.axis + 1 + side % 2) % 3] = (side < 2 ? 1.0f : -1.0f) * shape.radius;
                AddLine(t, top + d, bottom + d, c, out);
            }
            break;
        }
        case ShapeKind::Mesh: {
            if (!shape.triangles)
                break;
            // Wire every triangle: course meshes are coarse collision meshes, not render meshes.
            struct Drawer : btInternalTriangleIndexCallback {
                // These point at the caller's arguments, which is enough because the triangles are
                // all visited before AppendWireShape returns.
                const btTransform* t;
                Color c;
                std::vector<DebugLine>* out;
                void internalProcessTriangleIndex(btVector3* tri, int, int) override {
                    // An edge shared by two triangles is appended once for each.
                    AddLine(*t, tri[0], tri[1], c, *out);
                    AddLine(*t, tri[1], tri[2], c, *out);
                    AddLine(*t, tri[2], tri[0], c, *out);
                }
            } drawer;
            drawer.t = &t;
            drawer.c = c;
            drawer.out = &out;
            // Bounds this wide take in the whole mesh. The vertices already carry the scale, so
            // the transform t alone places them.
            const btVector3 big(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            shape.triangles->InternalProcessAllTriangles(&drawer, -big, big);
            break;
        }
    }
}

}  // namespace engine::detail
