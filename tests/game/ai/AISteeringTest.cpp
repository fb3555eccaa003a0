#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ai/AIPauseZone.h"
#include "game/ai/AISteering.h"

using namespace engine;

TEST(AISteeringCorners, ReachedCornersArePassedExceptTheLast) {
    // A path (start, A, B): the racer 9 units from A (horizontally) steers to B; 10 units from A
    // it still steers to A.
    const std::vector<Vector3> path{{0, 0, 0}, {50, 0, 0}, {50, 0, 80}};
    struct Case {
        Vector3 racer;
        int current;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {{41, 0, 0}, 1, 2, "9 units from A"},
        {{40, 0, 0}, 1, 1, "10 units from A"},
        {{50, 300, 0}, 1, 2, "on A far above it: heights are ignored"},
        {{50, 0, 80}, 2, 2, "on the last corner"},
        {{50, 0, 79}, 2, 2, "one unit from the last corner: it is kept"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AISteering::NextCorner(path, c.current, c.racer), c.expected) << c.what;

    // Several corners inside the reach are passed in one go, and the walk never goes back.
    const std::vector<Vector3> bunched{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {60, 0, 0}};
    EXPECT_EQ(AISteering::NextCorner(bunched, 1, {0, 0, 0}), 4);
    EXPECT_EQ(AISteering::NextCorner(bunched, 4, {0, 0, 0}), 4);
}

TEST(AISteeringCorners, DirectionIsInControlForm) {
    // World +X is the control form's forward (y), world +Z its sideways (x).
    Vector3 ahead = AISteering::DirectionTowards({0, 5, 0}, {30, -40, 0});
    EXPECT_NEAR(ahead.x, 0, 1e-6f);
    EXPECT_NEAR(ahead.y, 1, 1e-6f);
    Vector3 side = AISteering::DirectionTowards({0, 0, 0}, {0, 0, -7});
    EXPECT_NEAR(side.x, -1, 1e-6f);
    EXPECT_NEAR(side.y, 0, 1e-6f);
    EXPECT_EQ(AISteering::DirectionTowards({1, 0, 1}, {1, 9, 1}), Vec::Zero);
}

TEST(AISteeringPauseZone, GoRangesExcludeTheirBoundsAndMayWrap) {
    struct Case {
        std::vector<float> lo, hi;
        float v;
        bool go;
    };
    const Case cases[] = {
        {{0.2f}, {0.4f}, 0.3f, true},
        {{0.2f}, {0.4f}, 0.4f, false},
        {{0.2f}, {0.4f}, 0.2f, false},
        {{0.9f}, {0.1f}, 0.95f, true},
        {{0.9f}, {0.1f}, 0.05f, true},
        {{0.9f}, {0.1f}, 0.5f, false},
        {{0.9f}, {0.1f}, 0.9f, false},
        {{10, 200}, {20, 300}, 250, true},  // the second range says go
        {{}, {}, 0.5f, false},
        {{0.2f, 0.6f}, {0.4f}, 0.7f, false},  // a range without its maximum is ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(AISteering::InGoRange(c.lo, c.hi, c.v), c.go) << "v = " << c.v;
}

namespace {
/// A hazard whose cycle value the test sets.
class FixedCycle : public MovingObstacle {
public:
    float GetCycleValue() override { return value; }
    float value = 0.0f;
};
}  // namespace

TEST(AIPauseZoneTest, AsksTheWatchedHazard) {
    engine::Engine::Get().Reset();
    auto* hazard = GameObject::Create("Crusher")->AddComponent<FixedCycle>();
    auto* zone = GameObject::Create("Zone")->AddComponent<AIPauseZone>();
    zone->m_goRangeMinValues = {0.9f};
    zone->m_goRangeMaxValues = {0.1f};
    EXPECT_FALSE(zone->OKToGo()) << "no hazard: wait";
    zone->m_movingObstacle = hazard;
    hazard->value = 0.95f;
    EXPECT_TRUE(zone->OKToGo());
    hazard->value = 0.5f;
    EXPECT_FALSE(zone->OKToGo());
    engine::Engine::Get().Reset();
}
