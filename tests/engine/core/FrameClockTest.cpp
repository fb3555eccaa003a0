// The fixed game-frame clock: what display intervals turn into.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/core/FrameClock.h"

using namespace engine;

namespace {
constexpr double STEP = FrameClock::STEP_SECONDS;

// Steps run over a sequence of display intervals.
std::vector<int> StepsOver(FrameClock& clock, const std::vector<double>& intervals) {
    std::vector<int> steps;
    for (double dt : intervals)
        steps.push_back(clock.Advance(dt));
    return steps;
}

std::vector<double> Intervals(double dt, int n) {
    return std::vector<double>(static_cast<size_t>(n), dt);
}

int TotalSteps(const std::vector<int>& v) {
    return std::accumulate(v.begin(), v.end(), 0);
}
}  // namespace

TEST(FrameClock, GameFramesFollowRealTimeWhateverTheDisplayRate) {
    struct Case {
        const char* display;
        double interval;  // seconds between display frames
        int frames;       // display frames run
    };
    const Case cases[] = {
        {"60 Hz", 1.0 / 60.0, 600},     {"120 Hz", 1.0 / 120.0, 1200},
        {"144 Hz", 1.0 / 144.0, 1440},  {"30 Hz", 1.0 / 30.0, 300},
        {"20 Hz", 1.0 / 20.0, 200},     {"15 Hz (the cap)", 1.0 / 15.0, 150},
        {"59.94 Hz", 1.0 / 59.94, 600},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        const int total = TotalSteps(StepsOver(clock, Intervals(c.interval, c.frames)));
        // The first display frame runs one game frame; the intervals after it, real time.
        const double expected = 1.0 + (c.frames - 1) * c.interval / STEP;
        EXPECT_NEAR(total, expected, 1.0) << c.display;
        EXPECT_EQ(clock.DroppedSteps(), 0u) << c.display;
    }
}

TEST(FrameClock, A60HzDisplayWithJitterRunsExactlyOneFrameEach) {
    FrameClock clock;
    std::vector<double> intervals;
    for (int i = 0; i < 600; ++i)
        intervals.push_back(STEP + (i % 2 ? 0.002 : -0.002));  // 14.7 ms, 18.7 ms, ...
    for (int steps : StepsOver(clock, intervals))
        ASSERT_EQ(steps, 1);
}

TEST(FrameClock, BeyondTheCapGameTimeSlowsAndTheRestIsDropped) {
    FrameClock clock;
    EXPECT_EQ(clock.Advance(0.5), 1);  // the first display frame: one game frame
    EXPECT_EQ(clock.Advance(0.5), FrameClock::MAX_STEPS);  // a half-second hitch
    EXPECT_EQ(clock.DroppedSteps(), 30u - FrameClock::MAX_STEPS);
    // Nothing of the hitch is owed afterwards: the next frame is an ordinary one.
    EXPECT_EQ(clock.Advance(STEP), 1);
    // A 10 fps display: four frames per display frame, two fifths of real time lost.
    EXPECT_EQ(TotalSteps(StepsOver(clock, Intervals(0.1, 10))), 10 * FrameClock::MAX_STEPS);
}

TEST(FrameClock, RestartRunsOneFrameAtOnceAndForgetsWhatWasOwed) {
    FrameClock clock;
    EXPECT_EQ(clock.Advance(0.0), 1);  // the first display frame draws a game frame
    EXPECT_EQ(clock.Advance(0.0), 0);
    EXPECT_EQ(clock.Advance(STEP * 0.7), 0);
    clock.Restart();
    EXPECT_EQ(clock.Advance(30.0), 1);        // back after half a minute hidden
    EXPECT_EQ(clock.Advance(STEP * 0.5), 0);  // nothing of the 0.7 frame was kept
    EXPECT_EQ(clock.Advance(-1.0), 0);        // a clock that stepped back owes nothing
}
