/*
 * Copies vectors, quaternions and poses component by component in both directions, the pose
 * versions being built from the other two.
 */
#pragma once
// Conversions between the engine's math types and Bullet's. Detail header: Bullet types allowed.
#include <btBulletCollisionCommon.h>

#include "engine/math/Math.h"
#include "engine/physics/detail/PhysicsTypes.h"

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// The engine's constructor takes w first and Bullet's takes it last: Bullet's (0, 0, 0, 1) becomes
// (1, 0, 0, 0).
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

}  // namespace engine::detail
