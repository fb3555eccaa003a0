/*
 * Holds the game clock in one static state, which the engine loop writes through Mutable and the
 * getters read. While inFixedStep is set, DeltaTime and the time since start switch to the
 * fixed-step fields; the time since level load stays on frame time.
 */
#include "engine/core/Time.h"

namespace engine {

Time::State& Time::Mutable() {
    static State s;
    return s;
}
float Time::DeltaTime() {
    const State& s = Mutable();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::FixedDeltaTime() {
    return Mutable().fixedDeltaTime;
}
float Time::TimeSinceStart() {
    return float(TimeSinceStartDouble());
}
double Time::TimeSinceStartDouble() {
    const State& s = Mutable();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::TimeSinceLevelLoad() {
    return float(Mutable().time - Mutable().levelLoadTime);
}
uint64_t Time::FrameCount() {
    return Mutable().frameCount;
}
int Time::TargetFrameRate() {
    return Mutable().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Mutable().targetFrameRate = fps;
}
float Time::TimeScale() {
    return Mutable().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -0.5 becomes a pause.
    Mutable().timeScale = scale < 0.0f ? 0.0f : scale;
}
bool Time::InFixedStep() {
    return Mutable().inFixedStep;
}

}  // namespace engine
