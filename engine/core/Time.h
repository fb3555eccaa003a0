#pragma once
// Game time as the engine advances it. Inside a physics step, DeltaTime reads the step length.
#include <cstdint>

namespace engine {

/// Static clock of the running game.
class Time {
public:
    /// Seconds of game time of the current frame (the physics step length inside a physics step).
    static float DeltaTime();
    /// The physics step length in seconds (0.02).
    static float FixedDeltaTime();
    /// Game seconds since the engine started (the step's time inside a physics step).
    static float TimeSinceStart();
    /// The same in double precision.
    static double TimeSinceStartDouble();
    /// Game seconds since the last single-mode scene load.
    static float TimeSinceLevelLoad();
    /// Frames begun since the engine started.
    static uint64_t FrameCount();
    /// Frame rate the loop aims for (frames per second; -1 is unlimited).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Game-time scale (1 is real time).
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// True while the engine runs a physics step.
    static bool InFixedStep();

    // The engine's side.
    struct State {
        double time = 0.0;
        double fixedTime = 0.0;
        double levelLoadTime = 0.0;
        float deltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        uint64_t frameCount = 0;
        int targetFrameRate = -1;
        float timeScale = 1.0f;
        bool inFixedStep = false;
    };
    /// Mutable clock state for the engine loop.
    static State& Mutable();
};

}  // namespace engine
