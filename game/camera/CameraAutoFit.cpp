#include "game/camera/CameraAutoFit.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace TBGameplay {

Vector4 CameraAutoFit::FittedRect(float screenWidth, float screenHeight) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f)
        return {0, 0, 1, 1};
    float a = (screenWidth / screenHeight) / TARGET_ASPECT;
    // Taller: the field of view widens instead. A screen only a hair wider (a phone's 9:16)
    // keeps the whole screen too: bands of a pixel or two would be a black seam at the edges,
    // not a frame, and the picture is wider by less than the bands would take.
    if (a < 1.0f + HAIRLINE_WIDER)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    return {(1.0f - 1.0f / a) / 2.0f, 0.0f, 1.0f / a, 1.0f};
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
