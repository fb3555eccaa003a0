#pragma once
// The OpenGL ES 3.0 renderer: a directional-light shadow map fitted to the camera out to the
// shadow distance, soft hemisphere-lit materials with procedural patterns, a gradient sky,
// distance fog, camera-facing lines and particles, and the UI draw lists — all drawn into a
// multisampled target that is resolved and then presented or read back.
// Create it with a GL context current; destroy it while that context is still current.
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

/// Settings fixed when the renderer is made.
struct GLRendererOptions {
    int samples = 4;           ///< multisampling (clamped to what the device offers; 1 = off)
    int shadowMapSize = 2048;  ///< texels along each side of the shadow map
    bool present = true;       ///< copy each picture to the context's default framebuffer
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
    const char* Name() const override { return "GL"; }

    /// True when every shader compiled (false means frames are cleared but not drawn).
    bool Ready() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
