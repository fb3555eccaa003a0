// The stiltstride executable: the game in a window, a headless run for CI and benchmarks, or an
// off-screen screenshot.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameStart.h"
#include "app/Options.h"
#include "app/PrefsSetup.h"
#include "demo/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameTimeHistogram.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "engine/shell/RenderApp.h"
#include "engine/shell/Window.h"
#include "engine/storage/PreferencesStore.h"
#if STILT_WEB
#include "app/web/BrowserBridges.h"
#include "engine/shell/BrowserApp.h"
#endif
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "game/ai/AIController.h"

using namespace engine;

namespace {
constexpr float FRAME_SECONDS = FrameClock::STEP_SECONDS;  // the window's and the browser's too

/// Loads the scene asked for on the command line (a build-list name, else scenes/NAME.json, or
/// "Demo" for the engine's demo scene), or starts the game when none was asked for.
void LoadStartScene(const Options& o) {
    if (o.scene.empty()) {
        StartGame(o);
        return;
    }
    if (o.scene == "Demo") {
        demo::BuildDemoScene();
        return;
    }
    const bool listed = SceneManager::IsInBuild(o.scene);
    SceneManager::LoadSceneNow(listed ? o.scene : "scenes/" + o.scene + ".json");
}

/// Runs the loop with no window and prints the statistics line.
int RunHeadless(const Options& o) {
    double seconds = o.secondsGiven ? o.seconds : 10.0;
    LoadStartScene(o);
    auto frames = uint64_t(seconds * 60.0 + 0.5);
    // Constant memory however long the run: ten hours are two million frames.
    FrameTimeHistogram frameMs;
    Engine& engine = Engine::Get();
    for (uint64_t f = 0; f < frames && !engine.QuitRequested(); ++f) {
        auto t0 = std::chrono::steady_clock::now();
        engine.Tick(FRAME_SECONDS);
        auto t1 = std::chrono::steady_clock::now();
        frameMs.Add(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    engine.Quit();
    PlayerPrefs::Save();
    if (o.scene.empty())
        ReportProgress();
    uint64_t hash = RunReport::StateHash();
    nlohmann::json out = RunReport::Fields();
    out["seconds"] = seconds;
    out["frames"] = frameMs.Count();
    out["fixed_steps"] = engine.FixedStepCount();
    out["seed"] = o.seed;
    out["state_hash"] = std::to_string(hash);
    out["frame_ms"] = {{"median", frameMs.Percentile(0.5)}, {"p99", frameMs.Percentile(0.99)}};
    out["physics"] = {{"bodies", PhysicsSystem::Get().BodyCount()},
                      {"colliders", PhysicsSystem::Get().ColliderCount()}};
    std::cout << out.dump() << std::endl;
    engine.Reset();
    return 0;
}

/// Records the run's final mix while it lives (--record-audio); the file is put in place when the
/// recording finishes.
struct AudioRecording {
    bool Start(const std::string& path) {
        if (path.empty())
            return true;
        std::string error;
        if (AudioSystem::Get().StartRecording(path, error)) {
            m_started = true;
            return true;
        }
        std::fprintf(stderr, "stiltstride: --record-audio: %s\n", error.c_str());
        return false;
    }
    /// False when a recording was asked for and could not be written whole (said in the log).
    bool Finish() {
        const bool written = AudioSystem::Get().StopRecording();
        const bool ok = !m_started || written;
        m_started = false;
        return ok;
    }
    ~AudioRecording() { AudioSystem::Get().StopRecording(); }

private:
    bool m_started = false;
};

/// Runs what the options ask for once the store and the recording are set up; the exit status.
int Run(const Options& o) {
    try {
        if (!o.screenshot.empty()) {
            LoadStartScene(o);
            const double seconds = o.secondsGiven ? o.seconds : 2.0;
            if (!RenderApp::Screenshot(o.screenshot, o.width, o.height, seconds)) {
                std::fprintf(stderr, "stiltstride: no screenshot written to %s\n",
                             o.screenshot.c_str());
                return 1;
            }
            return 0;
        }
        if (o.headless) {
            RenderApp::UseNullRenderer();
            return RunHeadless(o);
        }
        LoadStartScene(o);
        RunWindowOptions window;
        window.width = o.width;
        window.height = o.height;
        window.seconds = o.secondsGiven ? o.seconds : 0.0;
#if STILT_WEB
        return BrowserApp::Run(window);  // the page runs the frames from here on
#endif
        RunWindowReport report;
        int status = RenderApp::RunWindow(window, &report);
        if (report.wallSeconds > 0.0) {
            char line[160];
            std::snprintf(line, sizeof line, "%llu frames (%llu drawn) in %.1f s: %.1f fps",
                          static_cast<unsigned long long>(report.frames),
                          static_cast<unsigned long long>(report.framesDrawn), report.wallSeconds,
                          static_cast<double>(report.frames) / report.wallSeconds);
            Log::Info(line, "RenderApp");
        }
        PlayerPrefs::Save();
        return status;
    } catch (const SceneLoadError& e) {
        std::fprintf(stderr, "stiltstride: broken game data: %s\n", e.what());
        return 1;
    }
}
}  // namespace

namespace {
uint32_t DrawLaunchSeed() {
    // The device's entropy where it has some, mixed with the clock where it has little.
    std::random_device entropy;
    const auto ticks = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                       uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    return entropy() ^ uint32_t(ticks) ^ uint32_t(ticks >> 32);
}
}  // namespace

namespace {
int RunGame(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "stiltstride: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    Log::SetInfoEnabled(options->verbose);
    if (options->printPrefs)
        return PrintPreferences(*options);
#if !STILT_WEB
    if (!options->headless && options->screenshot.empty()) {
        if (std::string why; !Window::DisplayAvailable(why)) {
            std::fprintf(stderr,
                         "stiltstride: no display to show the window on (%s); play without one "
                         "with --headless --autoplay, or render a frame with --screenshot "
                         "FILE.png\n",
                         why.c_str());
            return 2;
        }
    }
#endif
    if (!SetUpPreferences(*options))
        return 1;
    // The physics' and the navigation's debug lines are drawn over the picture.
    PhysicsSystem::Get().SetDebugLineSink(&RenderSystem::Get().DebugLines());
    NavigationSystem::Get().SetDebugLineSink(&RenderSystem::Get().DebugLines());
    Physics::SetDebugDraw(options->debugPhysics);
    NavigationSystem::s_debugDraw = options->debugNavigation;
    if (options->debugNavigation)
        AIController::SetDebugLineSink(&RenderSystem::Get().DebugLines());  // the racers' paths
    // A window without --seed is a new race at every launch: its seed is drawn now and said as an
    // info line (--verbose), so that --seed N plays the same names, start times and paces again.
    // Headless and screenshot runs keep the given seed (0 by default): CI and visual checks
    // compare like with like.
    if (!options->seedGiven && !options->headless && options->screenshot.empty()) {
        options->seed = DrawLaunchSeed();
        Log::Info("seed " + std::to_string(options->seed));
    }
    Random::InitState(options->seed);
#if STILT_WEB
    InstallBrowserBridges();  // before the services come up with the first scene
#endif
    AudioRecording recording;
    if (!recording.Start(options->recordAudio))
        return 2;
    int status = Run(*options);
    if (!recording.Finish() && status == 0)
        status = 1;
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    const int status = RunGame(argc, argv);
#if STILT_WEB
    // A page has no exit status to read: what went wrong is shown on it.
    if (status != 0)
        ShowStartFailure();
#endif
    return status;
}
