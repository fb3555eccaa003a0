#pragma once
// A GL ES 3.0 context with no display, for screenshots, render tests and benchmarks. It tries
// EGL's surfaceless platform first (Mesa, no window system at all) and falls back to a hidden
// window of SDL's offscreen video driver. Pictures are drawn into the renderer's own targets,
// so the context needs no default framebuffer.
#include <memory>
#include <string>

namespace engine {

/// An off-screen GL ES 3 context, current on the creating thread while it lives.
class OffscreenGLContext {
public:
    /// Makes a context and makes it current; null (with a logged reason) when none can be had.
    static std::unique_ptr<OffscreenGLContext> Create();
    ~OffscreenGLContext();
    OffscreenGLContext(const OffscreenGLContext&) = delete;
    OffscreenGLContext& operator=(const OffscreenGLContext&) = delete;

    /// Makes the context current again (after another context was used).
    bool MakeCurrent();
    /// Which way the context was made ("EGL surfaceless", "SDL offscreen").
    const std::string& Backend() const { return m_backend; }
    /// The GL renderer string (for logs and bench labels).
    std::string RendererName() const;

private:
    OffscreenGLContext() = default;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_backend;
};

}  // namespace engine
