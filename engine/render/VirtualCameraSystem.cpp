/*
 * Updates the live rig once per frame and copies its pose to the driven transform, which is the
 * brain's if there is one and otherwise the main camera's. With no live rig, the cameras are left
 * as they are.
 */
#include "engine/render/VirtualCameraSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Early among the after-frame systems: UI and 3D text that face the camera run later.
ENGINE_REGISTER_SYSTEM(VirtualCameraSystem, 50);

void VirtualCameraSystem::AfterLateUpdate(float frameSeconds) {
    VirtualCamera* rig = VirtualCamera::Live();
    if (!rig)
        return;
    rig->UpdateState(frameSeconds);
    Transform* driven = nullptr;
    Camera* camera = Camera::Main();
    if (CameraBrain* brain = CameraBrain::Main()) {
        driven = brain->GetTransform();
        // A camera on or below the brain takes the field of view in place of the main camera.
        if (Camera* own = brain->GetGameObject()->GetComponentInChildren<Camera>())
            camera = own;
    } else if (camera) {
        driven = camera->GetTransform();
    }
    // UpdateState has already written the rig's own transform, so a rig that drives itself needs
    // no copy.
    if (driven && driven != rig->GetTransform()) {
        driven->SetPositionAndRotation(rig->StatePosition(), rig->StateRotation());
    }
    if (camera && rig->m_fieldOfView > 0.0f)
        camera->m_fieldOfView = rig->m_fieldOfView;
}

}  // namespace engine
