#pragma once
// Off-screen drawing for render tests: one GL ES context and renderer shared by a test binary,
// and helpers that read colours of picture regions.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/GLRenderer.h"
#include "engine/shell/OffscreenGLContext.h"

namespace engine::test {

/// The shared off-screen context and renderer (null when the machine offers no GL ES 3).
class OffscreenRig {
public:
    /// The rig, made on first use.
    static OffscreenRig& Get() {
        static OffscreenRig rig;
        return rig;
    }
    /// True when a context and renderer exist.
    bool Ok() const { return m_renderer != nullptr; }
    /// Draws frame (and overlays) at w × h and returns the picture, top row first.
    Image2D Draw(const RenderFrame& frame, int w, int h,
                 const std::vector<DrawList2D>& overlays = {}) {
        m_context->MakeCurrent();
        m_renderer->Render(frame, overlays, w, h);
        Image2D img;
        m_renderer->ReadPixels(img);
        return img;
    }
    /// Makes the rig's context current (for a renderer of a test's own).
    void MakeCurrent() { m_context->MakeCurrent(); }
    /// What the last Draw asked of the device.
    RenderStats LastStats() const { return m_renderer->Stats(); }

private:
    OffscreenRig() {
        m_context = OffscreenGLContext::Create();
        if (!m_context)
            return;
        GLRendererOptions options;
        options.present = false;
        options.shadowMapSize = 1024;
        m_renderer = std::make_unique<GLRenderer>(options);
        if (!m_renderer->Ready())
            m_renderer.reset();
    }
    std::unique_ptr<OffscreenGLContext> m_context;
    std::unique_ptr<GLRenderer> m_renderer;
};

/// Mean colour (0–1) of the region [x0, x1) × [y0, y1) given as fractions of the picture,
/// measured from its top-left corner.
inline Color RegionMean(const Image2D& img, float x0, float y0, float x1, float y1) {
    int ax = static_cast<int>(x0 * img.width), bx = static_cast<int>(x1 * img.width);
    int ay = static_cast<int>(y0 * img.height), by = static_cast<int>(y1 * img.height);
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = ay; y < by; ++y) {
        for (int x = ax; x < bx; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
            ++n;
        }
    }
    if (n == 0)
        return Color(0, 0, 0, 1);
    return Color(static_cast<float>(sum[0] / n / 255.0), static_cast<float>(sum[1] / n / 255.0),
                 static_cast<float>(sum[2] / n / 255.0), 1);
}

/// Colour of one pixel, (x, y) in pixels from the bottom-left corner as GL and the input use.
inline Color PixelFromBottom(const Image2D& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
}

/// Brightness of a colour (mean of its channels).
inline float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3.0f;
}

/// A camera at -Z looking along +Z at the origin over a black background, no fog, no sky.
inline RenderFrame BlackBackdropFrame() {
    RenderFrame f;
    RenderView v;
    v.position = {0, 0, -10};
    v.clearFlags = CameraClearFlags::SolidColor;
    v.background = Color(0, 0, 0, 1);
    f.views.push_back(v);
    f.environment.fog = false;
    return f;
}

}  // namespace engine::test

/// Fails the current test when no off-screen GL ES 3 context can be made (Mesa's software
/// renderer is part of the build's packages, so this is a fault, not a missing extra).
#define REQUIRE_OFFSCREEN_GL()                                                   \
    do {                                                                         \
        if (!::engine::test::OffscreenRig::Get().Ok()) {                         \
            GTEST_FAIL() << "no off-screen GL ES 3 context (see the log above)"; \
        }                                                                        \
    } while (0)
