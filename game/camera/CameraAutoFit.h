#pragma once
// Letterboxes its camera to the phone-portrait aspect the courses are framed for: bands above
// and below on a narrower screen, at the sides on a wider one.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

/// Fits the camera's viewport to a fixed aspect ratio.
class CameraAutoFit : public engine::Component {
public:
    /// Width over height the picture keeps.
    static constexpr float TARGET_ASPECT = 0.56097174f;

    /// The viewport (x, y, width, height as screen fractions) for a screen of that size.
    static engine::Vector4 FittedRect(float screenWidth, float screenHeight);

    void Start();
};

}  // namespace TBGameplay
