/*
 * Checks how a sound's position becomes a volume and a pan. World positions go through At, which
 * weighs distance and side relative to the camera; positions on the screen go through ScreenPan,
 * which uses the horizontal viewport coordinate alone.
 */
#include <gtest/gtest.h>

#include "game/race/SoundPlacement.h"

using namespace engine;

TEST(SoundPlacement, LevelFallsWithDistanceAndPanFollowsTheSide) {
    SoundPlacementSettings s;
    s.referenceDistance = 100.0f;
    s.farDistance = 2000.0f;
    s.maxPan = 0.8f;
    const Vector3 camera{10, 20, 30};
    const Vector3 right{0, 0, -1};  // looking along +X: the right is -Z
    struct Case {
        const char* what;
        Vector3 offset;
        float volume, pan;
    };
    // Beyond the reference distance the level is reference over distance: 100 / 200 = 0.5. Pan is
    // maxPan times the sideways share of the direction: 50 / 70.71 = 0.7071, times 0.8 gives about
    // 0.566.
    const Case cases[] = {
        {"at the camera", {0, 0, 0}, 1.0f, 0.0f},
        {"ahead, inside the reference distance", {80, 0, 0}, 1.0f, 0.0f},
        {"ahead, twice the reference distance", {200, 0, 0}, 0.5f, 0.0f},
        {"ahead, four times", {400, 0, 0}, 0.25f, 0.0f},
        {"straight to the right", {0, 0, -50}, 1.0f, 0.8f},
        {"straight to the left", {0, 0, 50}, 1.0f, -0.8f},
        {"ahead and to the right at 45 degrees", {50, 0, -50}, 1.0f, 0.8f * 0.70710678f},
        {"past the far distance", {2500, 0, 0}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The camera is away from the origin, so using the sound's absolute position instead of
        // its offset would fail.
        SoundPlacement p = SoundPlacement::At(camera, right, camera + c.offset, s);
        EXPECT_NEAR(p.volume, c.volume, 1e-4f);
        EXPECT_NEAR(p.pan, c.pan, 1e-4f);
    }
}

TEST(SoundPlacement, FadesOutSmoothlyTowardsTheFarDistance) {
    SoundPlacementSettings s;
    float last = 1.0f;
    // Runs past farDistance so that the last sample lies beyond it and must be exactly zero.
    for (float d = 0.0f; d <= s.farDistance + 10.0f; d += 10.0f) {
        float v = SoundPlacement::At({0, 0, 0}, {1, 0, 0}, {0, 0, d}, s).volume;
        EXPECT_LE(v, last + 1e-6f) << d;
        EXPECT_LT(last - v, 0.08f) << "no sudden drop at " << d;
        last = v;
    }
    EXPECT_EQ(last, 0.0f);
}

TEST(SoundPlacement, WhatIsOnTheScreenIsPannedByWhereItIs) {
    SoundPlacementSettings s;
    s.maxPan = 0.8f;
    struct Case {
        float viewportX, pan;
    };
    // Pan grows linearly from the centre: 0.75 is halfway to the right edge, giving 0.4. Off the
    // screen it stays at the limit, so 1.6 gives 0.8.
    for (const Case c : {Case{0.5f, 0.0f}, Case{1.0f, 0.8f}, Case{0.0f, -0.8f}, Case{0.75f, 0.4f},
                         Case{0.25f, -0.4f}, Case{1.6f, 0.8f}, Case{-0.4f, -0.8f}}) {
        EXPECT_NEAR(SoundPlacement::ScreenPan(c.viewportX, s), c.pan, 1e-5f) << c.viewportX;
    }
}
