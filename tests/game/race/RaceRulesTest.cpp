#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/race/RaceRules.h"

using namespace engine;

namespace {
constexpr float EPS = 1e-4f;

// A failure is reported at the lines in here and not at the caller, so the text passed in is what
// tells the cases apart.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, EPS) << what;
    EXPECT_NEAR(a.y, b.y, EPS) << what;
    EXPECT_NEAR(a.z, b.z, EPS) << what;
}
}  // namespace

TEST(RaceRulesJoypad, DragLengthGivesSpeedInAnyDirection) {
    struct Case {
        float length;
        float speed;
    };
    // Up to 60 pixels there is no speed, from 150 on it is full, and in between it rises evenly:
    // 105 gives (105 - 60) / (150 - 60) = 0.5.
    const Case cases[] = {{0, 0}, {59, 0}, {60, 0}, {105, 0.5f}, {150, 1}, {151, 1}, {400, 1}};
    const Vector3 down{200, 300, 0};
    for (const Case& c : cases) {
        // Eight directions, so a rule that limited x and y separately would be caught on the
        // diagonals.
        for (int deg = 0; deg < 360; deg += 45) {
            float a = float(deg) * Mathf::Deg2Rad;
            Vector3 pointer = down + Vector3(std::cos(a), std::sin(a), 0) * c.length;
            Vector3 drag = RaceRules::JoypadDrag(down, pointer);
            EXPECT_NEAR(Vec::Magnitude(drag), c.speed, EPS) << c.length << " px at " << deg << "°";
            // Turning the drag into a target velocity keeps its length.
            Vector3 target = RaceRules::JoypadTargetVelocity(drag, 37.0f);
            // The yaw of 37° lies on no axis, so an error in the rotation cannot cancel out.
            EXPECT_NEAR(Vec::Magnitude(target), c.speed, EPS);
        }
    }
}

TEST(RaceRulesJoypad, NoDragIsNoMotion) {
    Vector3 drag = RaceRules::JoypadDrag({10, 10, 0}, {10, 10, 0});
    EXPECT_EQ(drag, Vec::Zero);
    // A drag of length zero has no direction; normalising it without a check would divide by zero
    // and pass NaN on as a velocity.
    EXPECT_FALSE(std::isnan(RaceRules::JoypadTargetVelocity(drag, 90).x));
}

TEST(RaceRulesJoypad, ScreenDirectionsFollowTheCameraYaw) {
    // The race camera looks along the course (world +X) at a yaw of 90°; its right is world −Z,
    // which is the control form's x = −1.
    struct Case {
        // The drag lies in the screen's plane, with y up. The target is in the control form, where
        // y runs along world +X and x along world +Z.
        Vector3 drag;
        float yaw;
        Vector3 target;
        const char* what;
    };
    const Case cases[] = {
        {{0, 1, 0}, 90, {0, 1, 0}, "up the screen drives forward"},
        {{0, -1, 0}, 90, {0, -1, 0}, "down the screen drives back"},
        {{1, 0, 0}, 90, {-1, 0, 0}, "right drives to the camera's right (world -Z)"},
        {{-1, 0, 0}, 90, {1, 0, 0}, "left drives to world +Z"},
        // A camera looking along world +Z (yaw 0): up the screen is world +Z (control x = 1).
        {{0, 1, 0}, 0, {1, 0, 0}, "up with the camera along +Z"},
        // Along world -X (yaw 270): up the screen is backwards along the course.
        {{0, 1, 0}, 270, {0, -1, 0}, "up with the camera along -X"},
    };
    for (const Case& c : cases)
        ExpectNear(RaceRules::JoypadTargetVelocity(c.drag, c.yaw), c.target, c.what);
}

TEST(RaceRulesJoypad, InterpolationClampsBothEnds) {
    struct Case {
        float key, minKey, maxKey, expected;
        const char* what;
    };
    const Case cases[] = {
        {-5, 0, 10, 2, "below the range"},
        {5, 0, 10, 3, "half way"},
        {50, 0, 10, 4, "above the range"},
        // An empty key range (a joypad whose dead zone and reach coincide) gives the first value,
        // never the infinity or NaN a division by its zero width would.
        {3, 7, 7, 2, "below an empty range"},
        {7, 7, 7, 2, "on an empty range"},
        {9, 7, 7, 2, "above an empty range"},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RaceRules::AGInterpolate(c.key, c.minKey, c.maxKey, 2, 4), c.expected)
            << c.what;
}

TEST(RaceRulesGrid, OpponentsStandBehindAndBesideTheStart) {
    // A start marker turned a quarter round: its forward is world +X, its right world −Z.
    const Vector3 start{100, 5, 0}, forward{1, 0, 0}, right{0, 0, -1};
    // Relative to the start these are 20 back, 32 to the left, both at once, and 10 back with 64
    // to the left. Left is world +Z here because right is -Z.
    const Vector3 expected[] = {{80, 5, 0}, {100, 5, 32}, {80, 5, 32}, {90, 5, 64}};
    for (int n = 0; n < 4; ++n)
        ExpectNear(RaceRules::OpponentSpawnPosition(n, start, forward, right), expected[n], "grid");
}

TEST(RaceRulesRespawn, CandidatesRunSideToSideThenRowsBack) {
    const Vector3 marker{0, 10, 0}, right{1, 0, 0}, forward{0, 0, 1};
    // The index splits into a row, i / 3, and a place in it, i % 3. Each row lies another 25
    // against the right axis, and the places are 0, -25 and +25 along forward: i = 5 is row 1,
    // place 2, so (-25, 10, 25).
    const Vector3 expected[] = {{0, 10, 0},   {0, 10, -25},   {0, 10, 25},
                                {-25, 10, 0}, {-25, 10, -25}, {-25, 10, 25},
                                {-50, 10, 0}, {-50, 10, -25}, {-50, 10, 25}};
    for (int i = 0; i < RaceRules::RESPAWN_CANDIDATE_COUNT; ++i)
        ExpectNear(RaceRules::RespawnCandidate(i, marker, right, forward), expected[i],
                   "candidate");
}

TEST(RaceRulesRespawn, OverlapIsHorizontalAndStrictlyInside22Units) {
    const Vector3 point{0, 0, 0};
    struct Case {
        Vector3 racer;
        bool overlapping;
    };
    // Height plays no part, so 500 units above still overlaps, and exactly 22 is already clear.
    // The point (16, 16) lies 22.6 away and is free although each axis alone is under 22.
    const Case cases[] = {{{21, 0, 0}, true},  {{21, 500, 0}, true}, {{0, -80, 21}, true},
                          {{22, 0, 0}, false}, {{0, 0, 22}, false},  {{16, 3, 16}, false}};
    for (const Case& c : cases) {
        std::vector<Vector3> racers{c.racer};
        EXPECT_EQ(RaceRules::IsOverlapping(point, racers), c.overlapping)
            << c.racer.x << "," << c.racer.y << "," << c.racer.z;
    }
    // With no racers there is nothing to overlap.
    EXPECT_FALSE(RaceRules::IsOverlapping(point, {}));
}

TEST(RaceRulesRespawn, SearchSkipsTakenCandidates) {
    const Vector3 marker{10, 0, 10}, right{1, 0, 0}, forward{0, 0, 1};
    // Racers on the marker and 25 units along its negated forward axis: the third candidate,
    // 25 units along the marker's own forward axis, is free.
    std::vector<Vector3> racers{marker, marker - forward * 25.0f};
    // Candidates are tried in order and the first free one wins, so index 2 is returned even
    // though later ones are free as well.
    int i = RaceRules::FreeRespawnCandidate(marker, right, forward, racers);
    ASSERT_EQ(i, 2);
    ExpectNear(RaceRules::RespawnCandidate(i, marker, right, forward), marker + forward * 25.0f,
               "third candidate");
    EXPECT_EQ(RaceRules::FreeRespawnCandidate(marker, right, forward, {}), 0);

    std::vector<Vector3> everywhere;
    for (int c = 0; c < RaceRules::RESPAWN_CANDIDATE_COUNT; ++c)
        everywhere.push_back(RaceRules::RespawnCandidate(c, marker, right, forward));
    // With a racer on each candidate there is no free place. The -1 must be checked before it is
    // used as an index.
    EXPECT_EQ(RaceRules::FreeRespawnCandidate(marker, right, forward, everywhere), -1);
}

TEST(RaceRulesLevels, OpponentCountUsesTheLastEntryPastTheEnd) {
    const std::vector<int> table{1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3};  // 12 entries
    EXPECT_EQ(RaceRules::NumOpponents(table, 0), 1);
    EXPECT_EQ(RaceRules::NumOpponents(table, 1), 4);
    EXPECT_EQ(RaceRules::NumOpponents(table, 11), 3);
    // The index is held at the last entry: min(20, 11) = 11, which gives 3.
    EXPECT_EQ(RaceRules::NumOpponents(table, 20), 3) << "level 20 of 12 entries uses entry 11";
    // An empty table has no last entry to fall back on and gives no opponents.
    EXPECT_EQ(RaceRules::NumOpponents({}, 3), 0);
    // Values from the table are held between 0 and 4, so 9 becomes 4 and -2 becomes 0.
    const std::vector<int> tooMany{9, -2};
    EXPECT_EQ(RaceRules::NumOpponents(tooMany, 0), 4) << "the grid holds four";
    EXPECT_EQ(RaceRules::NumOpponents(tooMany, 1), 0);
}

TEST(RaceRulesGrid, OpponentsNeverWearThePlayersBody) {
    // Six bodies; opponents wear bodies 1 to 4 unless the player wears one of them.
    struct Case {
        int player;
        int bodies[4];
    };
    const Case cases[] = {{0, {1, 2, 3, 4}}, {1, {0, 2, 3, 4}}, {3, {1, 2, 0, 4}},
                          {4, {1, 2, 3, 0}}, {5, {1, 2, 3, 4}}, {7, {0, 2, 3, 4}}};
    for (const Case& c : cases)
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(RaceRules::OpponentBody(n, c.player, 6), c.bodies[n])
                << "player " << c.player << ", opponent " << n;
    EXPECT_EQ(RaceRules::OpponentBody(0, 1, 2), 0) << "two bodies: the other one";
}
