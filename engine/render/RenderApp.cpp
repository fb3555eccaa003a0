/*
 * Drives the engine in two ways: a real-time loop that ticks, renders and presents to a window,
 * and a fixed-step run that ends in a single picture written to disk. Both first create a GL
 * context, then a renderer that must report Ready, and then hand that renderer to the shared
 * RenderSystem. From there the context must outlive the backend, so both clear the backend before
 * their local context object is destroyed.
 */
#include "engine/render/RenderApp.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/OffscreenGLContext.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageFile.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
constexpr float SCREENSHOT_FRAME = 1.0f / 60.0f;
// A frame longer than this (a hitch, a debugger stop) advances the game by this much only.
constexpr double MAX_FRAME_SECONDS = 0.1;
}  // namespace

int RenderApp::RunWindow(const RunWindowOptions& options) {
    WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    std::unique_ptr<Window> window = Window::Open(w);
    if (!window)
        return 1;
    GLRendererOptions ro = GLRenderer::OptionsForDevice();
    // Declared after the window, so on the early return below the renderer is destroyed first,
    // while its context still exists.
    auto renderer = std::make_unique<GLRenderer>(ro);
    if (!renderer->Ready()) {
        Log::Error("the renderer's shaders did not build; see the lines above", "RenderApp");
        return 1;
    }
    Log::Info("window open (video driver " + window->VideoDriver() + ")", "RenderApp");
    RenderSystem& rs = RenderSystem::Get();
    rs.SetBackend(std::move(renderer));
    AudioSystem::Get().OpenDevice();

    using Clock = std::chrono::steady_clock;
    Engine& engine = Engine::Get();
    // Taken just before the loop, so start-up time doesn't count towards the first frame.
    auto last = Clock::now();
    double gameSeconds = 0.0;
    while (window->PumpEvents() && !engine.QuitRequested()) {
        const auto frameStart = Clock::now();
        const double dt =
            std::min(MAX_FRAME_SECONDS, std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        int dw = 0, dh = 0;
        window->DrawableSize(dw, dh);
        rs.SetTargetSize(dw, dh);
        engine.Tick(static_cast<float>(dt));
        // Scaled time is what counts towards options.seconds: at a time scale of 0.5, ten game
        // seconds take about twenty real ones, and at 0 the limit is not reached. The scale is
        // read after Tick, so a change made during the frame already applies.
        gameSeconds += dt * Time::TimeScale();
        if (!window->Minimized()) {
            engine.Render();
            window->Present();
        }
        if (options.seconds > 0.0 && gameSeconds >= options.seconds)
            break;
        // The target frame rate caps the loop; the display's refresh (vsync) caps it too.
        const int fps = Time::TargetFrameRate();
        if (fps > 0) {
            // The deadline counts from the start of the frame, so work is part of the interval: at
            // 60 fps, 5 ms of work leaves about 11.7 ms of sleep. A frame that overran doesn't
            // sleep.
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(1.0 / fps)));
        } else if (window->Minimized()) {
            // A minimised window skips Present and so its vsync wait; without this sleep an
            // uncapped loop would spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    engine.Quit();
    rs.SetBackend(nullptr);  // GL objects go while the context is still current
    return 0;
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
    // Adding 0.5 before the cast rounds to the nearest frame: 2 seconds give 120.5 or just under,
    // hence 120. At least one tick runs, even for zero or negative seconds.
    const auto frames = static_cast<long>(std::max(1.0, seconds / SCREENSHOT_FRAME + 0.5));
    // A quit request ends the ticks early, but the picture is still drawn and written.
    for (long f = 0; f < frames && !engine.QuitRequested(); ++f)
        engine.Tick(SCREENSHOT_FRAME);
    engine.Render();
    Image2D picture;
    const bool read = rs.Backend()->ReadPixels(picture);
    // Done before the check on read, so the failure path also releases the renderer ahead of the
    // context.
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
