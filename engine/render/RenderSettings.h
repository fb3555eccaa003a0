#pragma once
// The scene's look that is not tied to one object: sky gradient, ambient light and distance fog.
// Code sets it directly; a scene sets it through an EnvironmentSettings component.
#include "engine/render/RenderFrame.h"

namespace engine {

/// Static environment of the rendered scene.
class RenderSettings {
public:
    /// The current sky, ambient and fog (its shadowDistance is ignored: QualitySettings owns it).
    static RenderEnvironment& Environment();
    /// Back to the bright default sky and fog.
    static void Reset();
};

}  // namespace engine
