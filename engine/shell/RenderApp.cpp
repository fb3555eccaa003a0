#include "engine/shell/RenderApp.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageFile.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/shell/OffscreenGLContext.h"
#include "engine/shell/Window.h"

namespace engine {
namespace {
constexpr float SCREENSHOT_FRAME = FrameClock::STEP_SECONDS;
// Frame rate when the game asks for none.
constexpr int DEFAULT_FRAME_RATE = 60;
// How long a hidden window sleeps between looks at its events.
constexpr int HIDDEN_WAIT_MS = 100;

using Clock = std::chrono::steady_clock;

// Time between frames: the game's target rate, no faster than the display refreshes.
Clock::duration FramePeriod(const Window& window) {
    int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : DEFAULT_FRAME_RATE;
    const int refresh = window.RefreshRate();
    if (refresh > 0)
        fps = std::min(fps, refresh);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

}  // namespace

int RenderApp::RunWindow(const RunWindowOptions& options, RunWindowReport* report) {
    RunWindowReport local;
    RunWindowReport& out = report ? *report : local;
    out = {};
    WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    std::unique_ptr<Window> window = Window::Open(w);
    if (!window)
        return out.status = 1;
    GLRendererOptions ro = GLRenderer::OptionsForDevice();
    auto renderer = std::make_unique<GLRenderer>(ro);
    if (!renderer->Ready()) {
        Log::Error("the renderer's shaders did not build; see the lines above", "RenderApp");
        return out.status = 1;
    }
    Log::Info("window open (video driver " + window->VideoDriver() + ", " +
                  std::to_string(ro.samples) + " samples per pixel)",
              "RenderApp");
    RenderSystem& rs = RenderSystem::Get();
    rs.SetBackend(std::move(renderer));
    rs.SetSkipUnchangedFrames(true);
    AudioSystem::Get().OpenDevice();

    Engine& engine = Engine::Get();
    const auto started = Clock::now();
    auto last = started;
    auto deadline = started;
    double gameSeconds = 0.0;
    FrameClock clock;
    while (window->PumpEvents() && !engine.QuitRequested()) {
        if (!window->Visible()) {
            // Nothing can be seen: no frames, no drawing, just wait for the window to return.
            window->WaitEvents(HIDDEN_WAIT_MS);
            last = deadline = Clock::now();
            clock.Restart();
            continue;
        }
        const auto frameStart = Clock::now();
        const int steps = clock.Advance(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        int dw = 0, dh = 0;
        window->DrawableSize(dw, dh);
        rs.SetTargetSize(dw, dh);
        const bool redraw = window->TakeRedrawRequest();
        if (redraw)
            rs.RequestRedraw();
        // The game runs in fixed frames, so a window races exactly as a headless run does.
        for (int i = 0; i < steps && !engine.QuitRequested(); ++i) {
            engine.Tick(FrameClock::STEP_SECONDS);
            gameSeconds += FrameClock::STEP_SECONDS * Time::TimeScale();
            ++out.frames;
        }
        if (steps > 0 || redraw) {
            engine.Render();
            if (rs.LastFrameDrawn()) {
                window->Present();
                ++out.framesDrawn;
            }
        }
        if (options.seconds > 0.0 &&
            (gameSeconds >= options.seconds ||
             std::chrono::duration<double>(Clock::now() - started).count() >=
                 options.seconds + 5.0))
            break;
        // Pace to the next frame's time; a frame that ran late starts the count afresh rather
        // than rushing to catch up (the game clock makes up for it with a second game frame).
        const auto period = FramePeriod(*window);
        deadline += period;
        const auto now = Clock::now();
        if (deadline < now - period)
            deadline = now;
        std::this_thread::sleep_until(deadline);
    }
    out.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    engine.Quit();
    rs.SetSkipUnchangedFrames(false);
    rs.SetBackend(nullptr);  // GL objects go while the context is still current
    return out.status;
}

bool RenderApp::Screenshot(const std::string& path, int width, int height, double seconds) {
    std::unique_ptr<OffscreenGLContext> context = OffscreenGLContext::Create();
    if (!context)
        return false;
    GLRendererOptions ro = GLRenderer::OptionsForDevice();
    ro.present = false;
    RenderSystem& rs = RenderSystem::Get();
    {
        auto renderer = std::make_unique<GLRenderer>(ro);
        if (!renderer->Ready()) {
            Log::Error("the renderer's shaders did not build; see the lines above", "RenderApp");
            return false;
        }
        rs.SetBackend(std::move(renderer));
    }
    rs.SetTargetSize(width, height);
    Engine& engine = Engine::Get();
    const auto frames = static_cast<long>(std::max(1.0, seconds / SCREENSHOT_FRAME + 0.5));
    for (long f = 0; f < frames && !engine.QuitRequested(); ++f)
        engine.Tick(SCREENSHOT_FRAME);
    engine.Render();
    Image2D picture;
    const bool read = rs.Backend()->ReadPixels(picture);
    rs.SetBackend(nullptr);
    if (!read) {
        Log::Error("the picture could not be read back", path);
        return false;
    }
    return ImageFile::WritePng(path, picture);
}

void RenderApp::UseNullRenderer() {
    RenderSystem::Get().SetBackend(std::make_unique<NullRenderBackend>());
}

}  // namespace engine
