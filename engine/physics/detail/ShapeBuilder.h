#pragma once
// Turns a collider's shape description into a Bullet shape, and keeps the scaled dimensions the
// exact ray tests and the debug drawing work from. Detail header: Bullet types allowed.
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/PhysicsTypes.h"

namespace engine::detail {

/// A Bullet shape built from a ShapeDesc, with its scaled dimensions.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;  ///< storage of a mesh shape's triangles
    btTransform offset =
        btTransform::getIdentity();  ///< collider frame -> shape frame (the centre)
    ShapeKind kind = ShapeKind::Box;
    Vector3 halfExtents{0.0f};  ///< box, scaled
    float radius = 0.0f;        ///< sphere and capsule, scaled
    float halfSegment = 0.0f;   ///< capsule: half the distance between the cap centres
    int axis = 1;               ///< capsule axis
    float volume = 0.0f;        ///< world units cubed; 0 for meshes (they carry no mass)

    /// False when the description could not make a shape (a mesh without triangles).
    bool Valid() const { return shape != nullptr; }
};

/// Builds the shape; an empty or missing mesh gives an invalid BuiltShape.
BuiltShape BuildShape(const ShapeDesc& desc);

/// Appends a wireframe of the shape placed at `shapeWorld` (the shape frame, centre included).
void AppendWireShape(const BuiltShape& shape, const btTransform& shapeWorld, const Color& color,
                     std::vector<DebugLine>& out);

}  // namespace engine::detail
