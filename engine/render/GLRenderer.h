#pragma once
// The OpenGL ES 3.0 renderer: a directional-light shadow map fitted to the camera out to the
// shadow distance, soft hemisphere-lit materials with procedural patterns, a gradient sky,
// distance fog, camera-facing lines and particles, and the UI draw lists — all drawn into a
// target of its own (multisampled when asked) that is then presented or read back. Meshes that
// share a mesh and a material are drawn as one instanced draw.
// Create it with a GL context current; destroy it while that context is still current.
#include <cstdint>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

/// Settings fixed when the renderer is made.
struct GLRendererOptions {
    int samples = 4;           ///< multisampling (clamped to what the device offers; 1 = off)
    int shadowMapSize = 2048;  ///< texels along each side of the shadow map
    bool present = true;       ///< copy each picture to the context's default framebuffer
    /// The 3D scene's resolution as a fraction of the picture's (0.25 … 1); the UI is always
    /// drawn at the picture's full size.
    float renderScale = 1.0f;
    /// When above 0, the scene is drawn smaller still if it would have more pixels than this
    /// (then scaled up, filtered, under the full-size UI).
    int64_t scenePixelBudget = 0;
    /// The course casts shadows too (a map fitted to the view, redrawn whenever anything in it
    /// moves); when false only what moves casts (RenderItem::movable), into a map fitted around
    /// it: far fewer pixels to draw, and sharper.
    bool staticShadows = true;
    /// Shadows at all (the light's and the shadow distance's say still applies).
    bool shadows = true;
    /// Light on surfaces and the sky's colours worked out at vertices and interpolated; pixels
    /// keep the patterns, the rim light, the fog and the sun's disc. Much cheaper on a software
    /// rasteriser, and alike to the eye (highlights on large flat faces spread out). Surfaces
    /// that look up shadows in their own shader are still lit per pixel.
    bool vertexShading = false;
    /// A round primitive (sphere, capsule, cylinder, cone) whose bounding sphere is at most
    /// this many pixels in radius is drawn with its coarse stand-in (Mesh::ShadowProxy, a
    /// quarter of the triangles): its outline stays within half a pixel. 0: never.
    float coarseMeshPixels = 0.0f;
};

/// Renderer over the current GL ES 3 context.
class GLRenderer final : public RenderBackend {
public:
    /// Compiles the shaders; asserts a current context.
    explicit GLRenderer(const GLRendererOptions& options = {});
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    void Render(const RenderFrame& frame, const std::vector<DrawList2D>& overlays, int width,
                int height) override;
    bool ReadPixels(Image2D& out) override;
    void Finish() override;
    RenderStats Stats() const override;
    const char* Name() const override { return "GL"; }

    /// True when every shader compiled (false means frames are cleared but not drawn).
    bool Ready() const;
    /// Samples per pixel of the picture drawn last (what the device granted of the options').
    int Samples() const;
    /// Size in pixels of the 3D scene of the picture drawn last (the picture's size unless the
    /// render scale or pixel budget made it smaller).
    void SceneSize(int& width, int& height) const;
    /// True when the current context draws on the CPU (Mesa's llvmpipe or softpipe, or another
    /// software rasteriser): quality defaults then favour speed. Needs a current context.
    static bool IsSoftwareDevice();
    /// Options for the current context's device as the quality settings ask (multisampling and
    /// shadow map size); needs a current context.
    static GLRendererOptions OptionsForDevice();
    /// The same for a device known to be a software rasteriser or not (a browser hides the
    /// device's name from the context; its page may still know it).
    static GLRendererOptions OptionsFor(bool softwareDevice);
    /// Changes the 3D scene's resolution as a fraction of the picture's (clamped to 0.25 … 1;
    /// the pixel budget still applies); the scene's targets are made again on the next frame
    /// when it changed. The UI stays at the picture's full size.
    void SetRenderScale(float scale);
    /// The render scale asked for (before the pixel budget).
    float RenderScale() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
