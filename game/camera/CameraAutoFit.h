#pragma once
// Fits its camera to the phone-portrait aspect the courses are framed for, filling every screen
// shape: a narrower (taller) screen keeps the picture's width and shows more above and below; a
// wider one (a tablet, a landscape window) keeps its height and shows more at the sides, never
// black bands under the controls laid over them. The fit is made on the first
// frame and made again whenever the screen changes size (a desktop window resized or switched
// to fullscreen), so the picture is framed the same however the window came to its size.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

/// Fits the camera's viewport to a fixed aspect ratio.
class CameraAutoFit : public engine::Component {
public:
    /// Width over height the picture keeps.
    static constexpr float TARGET_ASPECT = 0.56097174f;

    /// The viewport (x, y, width, height as screen fractions) for a screen of that size: the
    /// whole screen, whatever its shape (the field of view adapts instead).
    static engine::Vector4 FittedRect(float screenWidth, float screenHeight);

    void Start();
    void LateUpdate();

private:
    void Fit();
    engine::Vector2 m_fittedFor{0, 0};
};

}  // namespace TBGameplay
