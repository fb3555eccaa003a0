/*
 * Confines a point to a box by clamping it in the object's local space, so the object's rotation
 * and scale also apply to the box.
 */
#include "engine/render/CameraConfiner.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraConfiner);

void CameraConfiner::Reflect(TypeBuilder<CameraConfiner>& t) {
    ENGINE_FIELD(t, m_center);
    ENGINE_FIELD(t, m_size);
}

Vector3 CameraConfiner::Confine(const Vector3& world) const {
    Vector3 local = GetTransform()->InverseTransformPoint(world);
    // A negative size would otherwise swap the clamp's bounds.
    Vector3 half = glm::abs(m_size) * 0.5f;
    local = glm::clamp(local, m_center - half, m_center + half);
    return GetTransform()->TransformPoint(local);
}

}  // namespace engine
