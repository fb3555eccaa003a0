/*
 * Re-aims the transform at the camera's position on each update, and leaves the rotation alone
 * while no CameraController instance exists.
 */
#include "game/course/FaceTheCamera.h"

#include "engine/scene/Transform.h"
#include "game/camera/CameraController.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FaceTheCamera);

void FaceTheCamera::Update() {
    if (CameraController* camera = CameraController::Instance())
        GetTransform()->LookAt(camera->GetTransform()->Position());
}
