#pragma once
// Engine-wide quality settings game code reads and changes at run time (a screen that shows a
// close-up racer shortens the shadow distance while it is up and restores it afterwards).
#include <cstdint>

namespace engine {

/// Static quality settings.
class QualitySettings {
public:
    /// Where the light on surfaces and the sky's colours are worked out.
    enum class Shading {
        ByDevice,  ///< per pixel on a graphics processor, per vertex on a software rasteriser
        PerPixel,
        PerVertex,  ///< patterns, the rim light, fog and the sun's disc stay per pixel
    };
    /// World units from the camera within which shadows are drawn (default 200, where the race
    /// camera keeps the racers). Shadows fade out
    /// over the last tenth of the distance; 0 switches them off.
    static float ShadowDistance();
    /// Sets the shadow distance; negative values count as 0.
    static void SetShadowDistance(float distance);
    /// Multisampling of the picture as set: 1 (off), 2 or 4, or 0 (the default): chosen by the
    /// device. Read when the renderer is made.
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    /// The samples to draw with on a device: the setting, or when it is 0, 4 on a graphics
    /// processor and 1 on a software rasteriser (whose every sample costs CPU time: the edges
    /// stay a little harder and the frame several times cheaper).
    static int AntiAliasingFor(bool softwareDevice);
    /// Texels along each side of the shadow map on a device: 2048, or 1024 on a software
    /// rasteriser.
    static int ShadowMapSizeFor(bool softwareDevice);
    /// Resolution of the 3D scene as a fraction of the screen's, under a full-resolution UI:
    /// 0.25 … 1, or 0 (the default): chosen by the device. Read when the renderer is made.
    static float RenderScale();
    static void SetRenderScale(float scale);
    /// The scale to draw with on a device: the setting, or when it is 0, full resolution.
    static float RenderScaleFor(bool softwareDevice);
    /// Most pixels the 3D scene may have on a device when the render scale is chosen by the
    /// device (0: no limit): on a software rasteriser a portrait 540×960 picture's worth, so a
    /// 1080×1920 screen draws its scene at half width and height and scales it up; a graphics
    /// processor draws at full resolution.
    static int64_t ScenePixelBudgetFor(bool softwareDevice);
    /// Whether a software rasteriser draws shadows at all (default off: even the shadows of
    /// what moves alone cost it about as much again as the rest of a race frame; a graphics
    /// processor always draws them). Read when the renderer is made.
    static bool SoftwareShadows();
    static void SetSoftwareShadows(bool on);
    /// Whether shadows are drawn on a device.
    static bool ShadowsFor(bool softwareDevice);
    /// Whether the course itself casts shadows on a device: yes on a graphics processor; on a
    /// software rasteriser only racers, hazards and whatever else moves cast them (the map is
    /// then small, and not redrawn over the whole course every frame).
    static bool StaticShadowsFor(bool softwareDevice);
    /// The shading as set (default ByDevice). Read when the renderer is made.
    static Shading GetShading();
    static void SetShading(Shading shading);
    /// Whether a device shades per vertex: as set, or by device (a software rasteriser spends
    /// most of a frame shading pixels; lighting them per vertex halves that, and keeps the look).
    static bool VertexShadingFor(bool softwareDevice);
    /// Radius in pixels at or below which round primitives are drawn with their coarse
    /// stand-ins: 14 on a software rasteriser (whose every triangle costs set-up time on the
    /// CPU; the outline stays within half a pixel), 0 (never) on a graphics processor.
    static float CoarseMeshPixelsFor(bool softwareDevice);
    /// Back to the defaults (the engine's reset calls this).
    static void Reset();
};

}  // namespace engine
