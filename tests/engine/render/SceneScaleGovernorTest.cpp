// The scene's resolution held to the frame budget, on model devices whose frame time grows with
// the scene's pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SceneScaleGovernor.h"

using namespace engine;

namespace {
// A device whose frame costs fixedMs plus pixelMs at full scale, paced to a 60 Hz display.
double GovernedInterval(float scale, double fixedMs, double pixelMs) {
    const double ms = fixedMs + pixelMs * scale * scale;
    return std::max(SceneScaleGovernor::TARGET_SECONDS, ms / 1000.0);
}

struct GovernedRun {
    float finalScale;
    int changesInLastHalf;
};

GovernedRun RunModel(SceneScaleGovernor& governor, double fixedMs, double pixelMs, int frames) {
    GovernedRun run{0.0f, 0};
    for (int f = 0; f < frames; ++f) {
        const bool changed =
            governor.AddFrame(GovernedInterval(governor.Scale(), fixedMs, pixelMs));
        if (changed && f >= frames / 2)
            ++run.changesInLastHalf;
    }
    run.finalScale = governor.Scale();
    return run;
}
}  // namespace

TEST(SceneScaleGovernor, SettlesWhereTheDeviceHoldsTheBudget) {
    struct Case {
        const char* device;
        double fixedMs, pixelMs;  // frame cost without the scene, and of the scene at full scale
        float initial;
        float minScale, maxScale;  // where it must settle
    };
    const Case cases[] = {
        {"fast: full resolution", 3.0, 8.0, 0.5f, 0.99f, 1.0f},
        {"four times over budget", 2.0, 60.0, 1.0f, 0.45f, 0.62f},
        {"hopeless: the floor", 80.0, 60.0, 1.0f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SceneScaleGovernor governor(c.initial, 0.25f);
        const GovernedRun run = RunModel(governor, c.fixedMs, c.pixelMs, 6000);
        EXPECT_GE(run.finalScale, c.minScale) << c.device;
        EXPECT_LE(run.finalScale, c.maxScale) << c.device;
        // Settled, not see-sawing: at most a rare probe upwards and back.
        EXPECT_LE(run.changesInLastHalf, 6) << c.device;
        // Where it settled the frames come on time (or it is at the floor).
        if (run.finalScale > 0.25f) {
            EXPECT_LE(GovernedInterval(run.finalScale, c.fixedMs, c.pixelMs),
                      SceneScaleGovernor::TARGET_SECONDS * SceneScaleGovernor::LATE)
                << c.device;
        }
    }
}

TEST(SceneScaleGovernor, LateFramesCutAtOnceOnTimeFramesRaiseSlowly) {
    SceneScaleGovernor governor(1.0f, 0.25f);
    bool changed = false;
    for (int f = 0; f < SceneScaleGovernor::WINDOW; ++f)
        changed = governor.AddFrame(0.040);  // 25 fps
    EXPECT_TRUE(changed);
    EXPECT_LT(governor.Scale(), 0.8f);
    const float cut = governor.Scale();
    // One on-time window is not enough to raise it again.
    for (int f = 0; f < SceneScaleGovernor::WINDOW; ++f)
        governor.AddFrame(SceneScaleGovernor::TARGET_SECONDS);
    EXPECT_EQ(governor.Scale(), cut);
    // Nor is the scale that was too slow reached again soon.
    for (int f = 0; f < 20 * SceneScaleGovernor::WINDOW; ++f)
        governor.AddFrame(SceneScaleGovernor::TARGET_SECONDS);
    EXPECT_GT(governor.Scale(), cut);
    EXPECT_LT(governor.Scale(), 1.0f);
}

TEST(SceneScaleGovernor, CountsLateWindowsOnlyOnceAtTheFloor) {
    SceneScaleGovernor governor(0.3f, 0.25f);
    auto window = [&](double interval) {
        for (int f = 0; f < SceneScaleGovernor::WINDOW; ++f)
            governor.AddFrame(interval);
    };
    window(0.1);  // cut from 0.3 to the floor: not yet at the floor when late
    EXPECT_EQ(governor.Scale(), 0.25f);
    EXPECT_EQ(governor.LateWindowsAtFloor(), 0);
    window(0.1);
    window(0.1);
    EXPECT_EQ(governor.LateWindowsAtFloor(), 2);
    window(SceneScaleGovernor::TARGET_SECONDS);  // one window on time: the count starts over
    EXPECT_EQ(governor.LateWindowsAtFloor(), 0);
}

TEST(SceneScaleGovernor, FloorAndFirstScaleFollowTheScreen) {
    EXPECT_FLOAT_EQ(SceneScaleGovernor::FloorFor(1.0), 0.5f);
    EXPECT_FLOAT_EQ(SceneScaleGovernor::FloorFor(2.0), 0.25f);
    EXPECT_FLOAT_EQ(SceneScaleGovernor::FloorFor(3.0), 0.25f);
    EXPECT_FLOAT_EQ(SceneScaleGovernor::InitialFor(540.0 * 960.0, 0.5f), 1.0f);
    // 390×844 at a pixel ratio of 3: about a million pixels of its three.
    const float phone = SceneScaleGovernor::InitialFor(1170.0 * 2532.0, 0.25f);
    EXPECT_NEAR(phone * phone * 1170.0 * 2532.0, 1.0e6, 1.0e4);
}
