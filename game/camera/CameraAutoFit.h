#pragma once
// Fits its camera to the phone-portrait aspect the courses are framed for: a narrower (taller)
// screen is filled, the picture keeping its width and showing more above and below; a wider one
// gets bands at the sides. The fit is made on the first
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
    /// A screen wider than the target by less than this fraction is filled, band-free.
    static constexpr float HAIRLINE_WIDER = 0.02f;

    /// The viewport (x, y, width, height as screen fractions) for a screen of that size: the
    /// whole screen when it is narrower than the target (the camera keeps the target's width)
    /// or wider by a hair only.
    static engine::Vector4 FittedRect(float screenWidth, float screenHeight);

    void Start();
    void LateUpdate();

private:
    void Fit();
    engine::Vector2 m_fittedFor{0, 0};
};

}  // namespace TBGameplay
