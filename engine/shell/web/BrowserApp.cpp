#include "engine/shell/BrowserApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneScaleGovernor.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/SceneFile.h"
#include "engine/shell/Window.h"
#include "engine/storage/PreferencesStore.h"

// Defined in web/library_stiltstride.js; calling it keeps what SDL's audio needs in the build.
extern "C" void stilt_web_link_audio_callbacks();

namespace engine {
namespace {

// Frame times kept for the statistics (about a minute at 60 frames a second).
constexpr size_t MAX_SAMPLES = 4096;

struct Loop {
    std::unique_ptr<Window> window;
    RunWindowOptions options;
    double lastMs = 0;
    FrameClock clock;
    GLRenderer* renderer = nullptr;  // owned by the render system while the page runs
    std::unique_ptr<SceneScaleGovernor> governor;
    uint64_t gameFrames = 0;  // fixed game frames run
    uint64_t stopAfter = 0;   // game frames to run (the seconds option), 0: no end
    bool hidden = false;
    std::vector<double> frameMs;     // engine time of each frame
    std::vector<double> intervalMs;  // time from the frame before
    size_t nextSample = 0;
    uint64_t frames = 0;
};

Loop* g_loop = nullptr;  // lives as long as the page
void (*g_frameHook)() = nullptr;

// Late windows at the scene's floor before the canvas itself is drawn at a lower pixel ratio.
constexpr int LATE_WINDOWS_BEFORE_RATIO_CUT = 3;
// Each cut takes the pixel ratio to this fraction, down to 1 (a CSS pixel per pixel).
constexpr double RATIO_CUT = 0.75;

// The last resort of a device too slow for its screen's resolution even with the scene at its
// floor (a software rasteriser behind a pixel ratio of 3): the canvas, UI and all, is drawn at
// a lower pixel ratio. The scene keeps its pixels, now a larger share of the canvas's.
void LowerPixelRatio(Loop& loop) {
    const double ratio = emscripten_get_device_pixel_ratio();
    if (ratio <= 1.0)
        return;
    const double lower = std::max(1.0, ratio * RATIO_CUT);
    EM_ASM(
        {
            Module.stiltPixelRatioCap = $0;
            window.dispatchEvent(new Event("resize"));  // the canvas takes the new ratio
        },
        lower);
    const float floor = SceneScaleGovernor::FloorFor(lower);
    const float kept = static_cast<float>(loop.governor->Scale() * ratio / lower);
    loop.governor = std::make_unique<SceneScaleGovernor>(std::min(1.0f, kept), floor);
    loop.renderer->SetRenderScale(loop.governor->Scale());
    Log::Info("the screen's resolution is too dear for this device: drawn at a pixel ratio of " +
                  std::to_string(lower),
              "BrowserApp");
}

void Stop(Loop& loop) {
    emscripten_cancel_main_loop();
    Engine::Get().Quit();
    PlayerPrefs::Save();
    // A run of a set length ends as a headless one does: with the state it came to, which a
    // headless run of the same seed and length reaches too.
    const bool timed = loop.stopAfter > 0 && loop.gameFrames >= loop.stopAfter;
    if (timed) {
        RunReport::Fields()["state_hash"] = std::to_string(RunReport::StateHash());
        RunReport::Fields()["fixed_steps"] = Engine::Get().FixedStepCount();
    }
    RenderSystem::Get().SetBackend(nullptr);
    loop.renderer = nullptr;
    loop.window.reset();
    EM_ASM(
        {
            if (Module.onGameStopped)
                Module.onGameStopped($0 ? "timed" : "quit");
        },
        timed);
}

void Frame(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    Engine& engine = Engine::Get();
    try {
        if (!loop.window->PumpEvents() || engine.QuitRequested()) {
            Stop(loop);
            return;
        }
        const double now = emscripten_get_now();
        const double intervalMs = now - loop.lastMs;
        loop.lastMs = now;
        // The game runs in the fixed frames a headless run and the desktop window run, so the
        // race is the same whatever the display's rate; a frame that runs none draws nothing.
        const int steps = loop.clock.Advance(intervalMs / 1000.0);
        if (steps == 0)
            return;
        int dw = 0, dh = 0;
        loop.window->DrawableSize(dw, dh);
        RenderSystem::Get().SetTargetSize(dw, dh);
        for (int i = 0; i < steps && !engine.QuitRequested(); ++i) {
            engine.Tick(FrameClock::STEP_SECONDS);
            ++loop.gameFrames;
            if (loop.stopAfter > 0 && loop.gameFrames >= loop.stopAfter)
                break;
        }
        // A paused or unchanged game draws nothing: the page keeps showing the last picture.
        engine.Render();
        if (RenderSystem::Get().LastFrameDrawn()) {
            loop.window->Present();
            // The scene's resolution follows the pace of the frames shown.
            if (loop.governor->AddFrame(intervalMs / 1000.0))
                loop.renderer->SetRenderScale(loop.governor->Scale());
            if (loop.governor->LateWindowsAtFloor() >= LATE_WINDOWS_BEFORE_RATIO_CUT)
                LowerPixelRatio(loop);
        }
        const double spent = emscripten_get_now() - now;
        if (loop.frameMs.size() < MAX_SAMPLES) {
            loop.frameMs.push_back(spent);
            loop.intervalMs.push_back(intervalMs);
        } else {
            loop.frameMs[loop.nextSample] = spent;
            loop.intervalMs[loop.nextSample] = intervalMs;
            loop.nextSample = (loop.nextSample + 1) % MAX_SAMPLES;
        }
        ++loop.frames;
        if (g_frameHook)
            g_frameHook();
        if (loop.stopAfter > 0 && loop.gameFrames >= loop.stopAfter)
            Stop(loop);
    } catch (const SceneLoadError& e) {
        Log::Error(std::string("broken game data: ") + e.what(), "BrowserApp");
        Stop(loop);
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!g_loop)
        return EM_FALSE;
    const bool hidden = e->hidden != 0;
    if (hidden == g_loop->hidden)
        return EM_FALSE;
    g_loop->hidden = hidden;
    Engine::Get().SetPaused(hidden);
    if (hidden)
        PlayerPrefs::Save();  // the tab may be closed from here on without another frame
    // The frame that follows a return must not count the hidden time.
    g_loop->lastMs = emscripten_get_now();
    g_loop->clock.Restart();
    g_loop->governor->Restart();
    return EM_FALSE;
}

}  // namespace

int BrowserApp::Run(const RunWindowOptions& options) {
    double cssWidth = options.width, cssHeight = options.height;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    WindowOptions w;
    w.width = std::max(16, static_cast<int>(cssWidth));
    w.height = std::max(16, static_cast<int>(cssHeight));
    w.fullscreen = false;
    std::unique_ptr<Window> window = Window::Open(w);
    if (!window)
        return 1;
    // A browser names no device to the context ("WebKit WebGL"); the page may still read the
    // real one. Whatever it says, the scene's resolution is then held to the frame budget.
    const bool software =
        EM_ASM_INT({
            try {
                var gl = document.createElement("canvas").getContext("webgl2");
                var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
                var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
                name = name.toLowerCase();
                return name.indexOf("swiftshader") >= 0 || name.indexOf("llvmpipe") >= 0 ||
                               name.indexOf("softpipe") >= 0 || name.indexOf("software") >= 0
                           ? 1
                           : 0;
            } catch (e) {
                return 0;
            }
        }) != 0;
    GLRendererOptions ro = GLRenderer::OptionsFor(software);
    ro.samples = QualitySettings::AntiAliasing();  // off unless asked: every sample costs a phone
    ro.scenePixelBudget = 0;                       // the governor holds the budget
    const double ratio = emscripten_get_device_pixel_ratio();
    const float floor = SceneScaleGovernor::FloorFor(ratio);
    auto governor = std::make_unique<SceneScaleGovernor>(
        SceneScaleGovernor::InitialFor(cssWidth * cssHeight * ratio * ratio, floor), floor);
    ro.renderScale = governor->Scale();
    auto renderer = std::make_unique<GLRenderer>(ro);
    if (!renderer->Ready()) {
        Log::Error("the renderer's shaders did not build; see the lines above", "BrowserApp");
        return 1;
    }
    GLRenderer* rendererView = renderer.get();
    RenderSystem::Get().SetBackend(std::move(renderer));
    RenderSystem::Get().SetSkipUnchangedFrames(true);
    stilt_web_link_audio_callbacks();
    AudioSystem::Get().OpenDevice();

    g_loop = new Loop();
    g_loop->window = std::move(window);
    g_loop->options = options;
    g_loop->renderer = rendererView;
    g_loop->governor = std::move(governor);
    g_loop->lastMs = emscripten_get_now();
    if (options.seconds > 0.0)
        g_loop->stopAfter = static_cast<uint64_t>(options.seconds / FrameClock::STEP_SECONDS + 0.5);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    EM_ASM({
        if (Module.onGameStarted)
            Module.onGameStarted();
    });
    // Frames follow the browser's animation frames (fps 0); main returns to the page.
    emscripten_set_main_loop_arg(Frame, g_loop, 0, EM_FALSE);
    return 0;
}

std::string BrowserApp::FrameStats() {
    nlohmann::json out = nlohmann::json::object();
    const std::vector<double> samples = g_loop ? g_loop->frameMs : std::vector<double>{};
    const std::vector<double> intervals = g_loop ? g_loop->intervalMs : std::vector<double>{};
    out["frames"] = g_loop ? g_loop->frames : 0;
    out["game_frames"] = g_loop ? g_loop->gameFrames : 0;
    out["dropped_frames"] = g_loop ? g_loop->clock.DroppedSteps() : 0;
    out["scene_scale"] = g_loop && g_loop->governor ? g_loop->governor->Scale() : 1.0f;
    out["pixel_ratio"] = emscripten_get_device_pixel_ratio();
    out["frame_ms"] = {{"median", RunReport::Percentile(samples, 0.5)},
                       {"p99", RunReport::Percentile(samples, 0.99)}};
    out["interval_ms"] = {{"median", RunReport::Percentile(intervals, 0.5)},
                          {"p99", RunReport::Percentile(intervals, 0.99)}};
    return out.dump();
}

void BrowserApp::SetFrameHook(void (*hook)()) {
    g_frameHook = hook;
}

void BrowserApp::ResetFrameStats() {
    if (g_loop) {
        g_loop->frameMs.clear();
        g_loop->intervalMs.clear();
        g_loop->nextSample = 0;
    }
}

}  // namespace engine
