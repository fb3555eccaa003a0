// The stiltstride executable: the game in a window, a headless run for CI and benchmarks, or an
// off-screen screenshot.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DemoScene.h"
#include "app/GameStart.h"
#include "app/Options.h"
#include "app/PrefsSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameTimeHistogram.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/RenderApp.h"
#if STILT_WEB
#include "app/web/BrowserBridges.h"
#include "engine/platform/BrowserApp.h"
#endif
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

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
        BuildDemoScene();
        return;
    }
    const bool listed = SceneManager::IsInBuild(o.scene);
    SceneManager::LoadSceneNow(listed ? o.scene : "scenes/" + o.scene + ".json");
}

/// Runs the loop with no window and prints the statistics line.
int RunHeadless(const Options& o) {
    Log::SetInfoEnabled(false);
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

/// Records the run's final mix while it lives (--record-audio); the file is complete on exit.
struct AudioRecording {
    bool Start(const std::string& path) {
        if (path.empty())
            return true;
        std::string error;
        if (AudioSystem::Get().StartRecording(path, error))
            return true;
        std::fprintf(stderr, "stiltstride: --record-audio: %s\n", error.c_str());
        return false;
    }
    ~AudioRecording() { AudioSystem::Get().StopRecording(); }
};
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
    if (options->printPrefs)
        return PrintPreferences(*options);
    if (!SetUpPreferences(*options))
        return 1;
    Physics::SetDebugDraw(options->debugPhysics);
    NavigationSystem::s_debugDraw = options->debugNavigation;
    Random::InitState(options->seed);
#if STILT_WEB
    InstallBrowserBridges();  // before the services come up with the first scene
#endif
    AudioRecording recording;
    if (!recording.Start(options->recordAudio))
        return 2;
    try {
        if (!options->screenshot.empty()) {
            LoadStartScene(*options);
            const double seconds = options->secondsGiven ? options->seconds : 2.0;
            if (!RenderApp::Screenshot(options->screenshot, options->width, options->height,
                                       seconds)) {
                std::fprintf(stderr, "stiltstride: no screenshot written to %s\n",
                             options->screenshot.c_str());
                return 1;
            }
            return 0;
        }
        if (options->headless) {
            RenderApp::UseNullRenderer();
            return RunHeadless(*options);
        }
        LoadStartScene(*options);
        RunWindowOptions window;
        window.width = options->width;
        window.height = options->height;
        window.seconds = options->secondsGiven ? options->seconds : 0.0;
#if STILT_WEB
        return BrowserApp::Run(window);  // the page runs the frames from here on
#endif
        RunWindowReport report;
        int status = RenderApp::RunWindow(window, &report);
        if (report.wallSeconds > 0.0)
            std::fprintf(stderr, "stiltstride: %llu frames (%llu drawn) in %.1f s: %.1f fps\n",
                         static_cast<unsigned long long>(report.frames),
                         static_cast<unsigned long long>(report.framesDrawn), report.wallSeconds,
                         static_cast<double>(report.frames) / report.wallSeconds);
        PlayerPrefs::Save();
        return status;
    } catch (const SceneLoadError& e) {
        std::fprintf(stderr, "stiltstride: broken game data: %s\n", e.what());
        return 1;
    }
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
