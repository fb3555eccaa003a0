#pragma once
// Engine-wide quality settings game code reads and changes at run time (a screen that shows a
// close-up racer shortens the shadow distance while it is up and restores it afterwards).
namespace engine {

/// Static quality settings.
class QualitySettings {
public:
    /// World units from the camera within which shadows are drawn (default 50). Shadows fade out
    /// over the last tenth of the distance; 0 switches them off.
    static float ShadowDistance();
    /// Sets the shadow distance; negative values count as 0.
    static void SetShadowDistance(float distance);
    /// Multisampling of the picture: 1 (off), 2 or 4 (default 4). Read when the renderer is made.
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    /// Back to the defaults (the engine's reset calls this).
    static void Reset();
};

}  // namespace engine
