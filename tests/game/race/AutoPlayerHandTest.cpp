#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/race/AutoPlayerHand.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;

// A style with no lapses and no boldness unless a case asks for them.
PlayStyle Steady() {
    PlayStyle s;
    s.startReaction = 0.5f;
    s.hazardReaction = 0.4f;
    s.lapseEvery = 1e6f;
    s.lapseLength = 0.5f;
    s.rushChance = 0.0f;
    return s;
}

// Seconds until the hand holds, frame by frame, with the hazard as given.
float SecondsUntilHeld(AutoPlayerHand& hand, bool waiting, float limit = 10.0f) {
    float t = 0.0f;
    while (!hand.Hold(DT, waiting)) {
        t += DT;
        if (t > limit)
            return -1.0f;
    }
    return t;
}
}  // namespace

TEST(AutoPlayerHand, PressesAMomentAfterTheStartAndAfterAHazardTurnsSafe) {
    RandomStream stream;
    stream.Seed(7);
    AutoPlayerHand hand;
    hand.BeginRace(Steady(), stream);
    EXPECT_NEAR(SecondsUntilHeld(hand, false), 0.5f, 2 * DT) << "start reaction";
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(hand.Hold(DT, false)) << "walks on once pressed";

    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 90; ++i)
            EXPECT_FALSE(hand.Hold(DT, true)) << "lets go while the hazard is not safe";
        // The reaction is drawn round the style's mean: half to one and a half times it.
        const float late = SecondsUntilHeld(hand, false);
        EXPECT_GE(late, 0.2f - 2 * DT) << "round " << round;
        EXPECT_LE(late, 0.6f + 2 * DT) << "round " << round;
        hand.Hold(DT, false);
    }
}

TEST(AutoPlayerHand, ABoldRaceWalksIntoTheHazardAndAPatientOneNever) {
    struct Case {
        float rushChance;
        bool holdsInFront;
    };
    for (const Case& c : {Case{0.0f, false}, Case{1.0f, true}}) {
        RandomStream stream;
        stream.Seed(3);
        PlayStyle style = Steady();
        style.rushChance = c.rushChance;
        AutoPlayerHand hand;
        hand.BeginRace(style, stream);
        SecondsUntilHeld(hand, false);
        for (int zone = 0; zone < 5; ++zone) {
            bool held = true;
            for (int i = 0; i < 60; ++i) {
                const bool now = hand.Hold(DT, true);
                held = held && now;
            }
            EXPECT_EQ(held, c.holdsInFront) << "rush chance " << c.rushChance << ", zone " << zone;
            // A bold pass carries straight on when the hazard turns safe.
            if (c.holdsInFront)
                EXPECT_TRUE(hand.Hold(DT, false));
            else
                SecondsUntilHeld(hand, false);
        }
    }
}

TEST(AutoPlayerHand, LetsGoNowAndThenForAMoment) {
    RandomStream stream;
    stream.Seed(11);
    PlayStyle style = Steady();
    style.startReaction = 0.0f;
    style.lapseEvery = 4.0f;
    style.lapseLength = 0.5f;
    AutoPlayerHand hand;
    hand.BeginRace(style, stream);
    // Runs of holding and of letting go over a minute of racing on open ground.
    std::vector<float> held, released;
    bool last = hand.Hold(DT, false);
    float run = DT;
    for (int i = 0; i < 60 * 60; ++i) {
        const bool now = hand.Hold(DT, false);
        if (now == last) {
            run += DT;
            continue;
        }
        (last ? held : released).push_back(run);
        last = now;
        run = DT;
    }
    ASSERT_GE(released.size(), 8u) << "a lapse every 2 to 6 s";
    ASSERT_LE(released.size(), 30u);
    for (float r : released) {
        EXPECT_GE(r, 0.25f - 2 * DT);
        EXPECT_LE(r, 0.75f + 2 * DT);
    }
    for (float h : held)
        EXPECT_LE(h, 6.0f + 2 * DT);
}

TEST(AutoPlayerHand, EachRaceDrawsItsOwnStyle) {
    RandomStream stream;
    stream.Seed(5);
    std::vector<PlayStyle> styles;
    for (int i = 0; i < 40; ++i)
        styles.push_back(PlayStyle::Draw(stream));
    int bold = 0;
    for (const PlayStyle& s : styles) {
        // A moment late, never a second; a lapse now and then, never a long one.
        EXPECT_GE(s.startReaction, 0.15f);
        EXPECT_LE(s.startReaction, 0.6f);
        EXPECT_GE(s.hazardReaction, 0.15f);
        EXPECT_LE(s.hazardReaction, 0.5f);
        EXPECT_GE(s.lapseEvery, 10.0f);
        EXPECT_LE(s.lapseLength, 0.6f);
        EXPECT_LE(s.rushChance, 0.35f);
        bold += s.rushChance >= 0.15f;
    }
    EXPECT_GT(bold, 0) << "some races are played boldly";
    EXPECT_LT(bold, 30) << "most are played patiently";
    const auto [lo, hi] = std::minmax_element(
        styles.begin(), styles.end(),
        [](const PlayStyle& a, const PlayStyle& b) { return a.hazardReaction < b.hazardReaction; });
    EXPECT_GT(hi->hazardReaction - lo->hazardReaction, 0.2f) << "quick and slow races";
}
