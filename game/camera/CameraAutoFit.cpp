#include "game/camera/CameraAutoFit.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace TBGameplay {

Vector4 CameraAutoFit::FittedRect(float, float) {
    // Every shape is filled: a taller screen widens the vertical field of view (the camera
    // keeps the target's width), a wider one keeps it and sees further to the sides.
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

void CameraAutoFit::Start() {
    if (!GetGameObject()->GetComponent<Camera>()) {
        Log::Error("CameraAutoFit needs a Camera on its object", Name());
        return;
    }
    Fit();
}

void CameraAutoFit::LateUpdate() {
    if (Input::ScreenSize() != m_fittedFor)
        Fit();
}

void CameraAutoFit::Fit() {
    auto* camera = GetGameObject()->GetComponent<Camera>();
    if (!camera)
        return;
    m_fittedFor = Input::ScreenSize();
    camera->m_rect = FittedRect(m_fittedFor.x, m_fittedFor.y);
    camera->m_keepWidthOfAspect = TARGET_ASPECT;
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::CameraAutoFit, CameraAutoFit);
