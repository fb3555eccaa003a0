#pragma once
// What a camera (or the light's box) can see: a view-projection's frustum and the world-space
// bounds of a mesh placed in the scene. Spheres are cheap enough to test every item every frame;
// a box only where a sphere would be too loose (the shadow distance, which a long flat course
// piece would otherwise always reach).
#include <array>

#include "engine/math/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine::gl {

/// Six planes (inward normals) of a view-projection; a sphere outside any plane is unseen.
struct Frustum {
    std::array<Vector4, 6> planes;
    /// The planes of the view-projection m.
    explicit Frustum(const Matrix4& m) {
        Matrix4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (Vector4& p : planes)
            p /= glm::length(Vector3(p));
    }
    /// False when the sphere at c (world units) of radius r lies wholly outside a plane.
    bool SphereVisible(const Vector3& c, float r) const {
        for (const Vector4& p : planes) {
            if (glm::dot(Vector3(p), c) + p.w < -r)
                return false;
        }
        return true;
    }
};

/// World-space bounding sphere of item's mesh under its model matrix (world units).
void WorldSphere(const RenderItem& item, Vector3& center, float& radius);

/// Distance from point to the world-space box around item's mesh (world units; 0 inside it).
float DistanceToWorldBox(const RenderItem& item, const Vector3& point);

}  // namespace engine::gl
