/*
 * Hands the race camera a new follow offset when the player's racer is passed to Move; other
 * racers, a null racer or an absent camera change nothing. The camera's own MoveToCameraOffset
 * does the gliding.
 */
#include "game/camera/CameraMover.h"

#include "engine/scene/FieldCodec.h"
#include "game/camera/CameraController.h"
#include "game/racer/Giraffe.h"

void CameraMover::Reflect(engine::TypeBuilder<CameraMover>& t) {
    ENGINE_FIELD(t, m_returnToDefaultPosition);
    ENGINE_FIELD(t, m_position);
}

void CameraMover::Move(Giraffe* giraffe) {
    if (!giraffe || !giraffe->IsPlayer())
        return;
    CameraController* camera = CameraController::Instance();
    if (!camera)
        return;
    if (m_returnToDefaultPosition)
        camera->MoveToCameraOffset(camera->OriginalCameraOffset());
    else
        camera->MoveToCameraOffset(m_position);
}

ENGINE_REGISTER_COMPONENT(CameraMover);
