#include <algorithm>
#include <cmath>
#include <vector>

#include "RacerFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/racer/LegLengthTables.h"

using namespace engine;

namespace {

class GiraffeGaitTest : public RacerTest {
protected:
    /// Frames in which a foot left the ground, in order: the foot numbers as they lift.
    std::vector<int> LiftOffs(Giraffe* g, float seconds) {
        std::vector<bool> up(g->Legs().size(), false);
        std::vector<int> order;
        for (int f = 0; f < int(seconds * 60); ++f) {
            Frames(1);
            for (size_t i = 0; i < g->Legs().size(); ++i) {
                Leg* leg = g->Legs()[i].Get();
                const bool lifted = leg->FootPosition().y > GROUND + 0.05f;
                if (lifted && !up[i])
                    order.push_back(int(i));
                up[i] = lifted;
            }
        }
        return order;
    }
};

TEST_F(GiraffeGaitTest, StandingRacerStepsInFootOrderAtTenStepsASecond) {
    MakeBed();
    Giraffe* g = Racer();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Legs().size(), 4u);
    Seconds(1.0f);
    std::vector<int> slots;
    for (int f = 0; f < 120; ++f) {
        const int before = g->m_nextFootToMove;
        Frames(1);
        for (int foot = before; foot != g->m_nextFootToMove; foot = (foot + 1) % 4)
            slots.push_back(foot);
        EXPECT_GE(g->m_stepFrequency, Giraffe::MIN_IDLE_STEP_FREQUENCY);
    }
    // Two seconds at ten steps a second, one foot per step, in the order 0, 1, 2, 3.
    EXPECT_GE(slots.size(), 19u);
    EXPECT_LE(slots.size(), 21u);
    for (size_t i = 1; i < slots.size(); ++i)
        EXPECT_EQ(slots[i], (slots[i - 1] + 1) % 4) << "slot " << i;
    // Each foot stands on the ground under its rest offset.
    const Vector3 p = g->GetTransform()->Position();
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 foot = g->Legs()[i]->FootPosition();
        EXPECT_NEAR(foot.y, GROUND, 1e-3f) << "foot " << i;
        const Vector3 rest = g->m_relativeFeetPosition[i];
        EXPECT_NEAR(foot.x - p.x, rest.x, 0.5f) << "foot " << i;
        EXPECT_NEAR(foot.z - p.z, rest.z, 0.5f) << "foot " << i;
    }
}

TEST_F(GiraffeGaitTest, WalkingFeetLiftInOrderAndLandOnTheGround) {
    RacerTestBed::Settings s;
    s.walk = true;
    MakeBed(s);
    Giraffe* g = Racer();
    Seconds(0.5f);
    const std::vector<int> order = LiftOffs(g, 2.0f);
    ASSERT_GE(order.size(), 16u);
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i], (order[i - 1] + 1) % 4) << "lift " << i;
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_GT(g->GetTransform()->Position().x, 40.0f) << "the racer walked forward";
    // Each foot lies on the ground or in the air above it, never below.
    for (const Ref<Leg>& leg : g->Legs())
        EXPECT_GE(leg->FootPosition().y, GROUND - 1e-3f);
}

TEST_F(GiraffeGaitTest, TwoLeggedRacerStepsOnEveryOtherSlot) {
    RacerTestBed::Settings s;
    s.walk = true;
    s.bodyType = 5;
    MakeBed(s);
    Giraffe* g = Racer();
    ASSERT_EQ(g->LegConfiguration(), 1);
    EXPECT_FALSE(g->Legs()[0]->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(g->Legs()[2]->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(g->GetLegSystem()->Leg(0), g->Legs()[0].Get()) << "a switched-off leg is still leg 0";
    Seconds(0.5f);
    int slotsBefore = 0;
    int advanced = 0;
    std::vector<bool> up(4, false);
    std::vector<int> order;
    for (int f = 0; f < 120; ++f) {
        slotsBefore = g->m_nextFootToMove;
        Frames(1);
        advanced += (g->m_nextFootToMove - slotsBefore + 4) % 4;
        for (int i = 0; i < 4; ++i) {
            const bool lifted = g->Legs()[size_t(i)]->FootPosition().y > GROUND + 0.05f;
            if (lifted && !up[size_t(i)])
                order.push_back(i);
            up[size_t(i)] = lifted;
        }
    }
    ASSERT_GE(order.size(), 8u);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_TRUE(order[i] == 1 || order[i] == 3) << "only the standing legs step";
        if (i > 0) {
            EXPECT_NE(order[i], order[i - 1]) << "they take turns";
        }
    }
    // The clock keeps its four slots: twice as many slots pass as steps are taken.
    EXPECT_NEAR(double(advanced), 2.0 * double(order.size()), 3.0);
}

TEST_F(GiraffeGaitTest, LongStepStartsSeveralFeet) {
    MakeBed();
    Giraffe* g = Racer();
    g->SetEnabled(false);  // the bed's clock stands still; the test drives it
    g->m_stepFrequency = 100.0f;
    g->m_feetTimer = 0.009f;
    const int before = g->m_nextFootToMove;
    g->RefreshFeet2();  // a frame of 1/60 s holds one and a half periods past the timer
    EXPECT_EQ((g->m_nextFootToMove - before + 4) % 4, 2);
}

TEST_F(GiraffeGaitTest, BodyRisesAtThreeTimesTheGapAndSinksAtMostHundredPerSecond) {
    MakeBed();
    Giraffe* g = Racer();
    const float dt = Time::DeltaTime();
    const float standing = GROUND + g->HeightOfBodyOnStraightLegs();
    const Vector3 low(0, standing - 10.0f, 0);
    EXPECT_NEAR(g->AdjustHeight(low).y - low.y, 30.0f * dt, 1e-3f);
    EXPECT_FALSE(g->m_offEdge);
    const Vector3 high(0, standing + 500.0f, 0);
    EXPECT_NEAR(g->AdjustHeight(high).y - high.y, -100.0f * dt, 1e-3f);

    // Left alone, the body settles just under the height of straight legs (its own gravity
    // pulls against the servo) and stays there.
    Seconds(2.0f);
    const float y = g->GetTransform()->Position().y;
    EXPECT_LT(y, standing);
    EXPECT_GT(y, standing - 1.5f);
}

TEST_F(GiraffeGaitTest, FootOverAGapSetsOffEdgeAndBellyWhenLow) {
    MakeBed();
    Giraffe* g = Racer();
    GroundFromTo(-100.0f, 0.0f);  // the front feet (x = +3) are over nothing
    g->AdjustHeight(Vector3(0, GROUND + 3.5f, 0));
    EXPECT_TRUE(g->m_offEdge);
    EXPECT_TRUE(g->m_lyingOnBelly) << "below the lowest ground + 4";
    g->AdjustHeight(Vector3(0, GROUND + 4.5f, 0));
    EXPECT_TRUE(g->m_offEdge);
    EXPECT_FALSE(g->m_lyingOnBelly);
    g->AdjustHeight(Vector3(-20, GROUND + 3.5f, 0));
    EXPECT_FALSE(g->m_offEdge);
}

TEST_F(GiraffeGaitTest, HeadingLagsTheMotionWithACapOfSixtyDegreesPerSecond) {
    MakeBed();
    Giraffe* g = Racer();
    g->SetEnabled(false);
    const float dt = Time::DeltaTime();
    g->m_bodyEulers.y = 0.0f;
    g->m_giraffeVelocity = Vector3(0, 5, 0);  // along world +Z: heading −90
    g->RotateTowardsDirectionofMotion();
    EXPECT_NEAR(g->Direction(), -60.0f * dt, 1e-4f);
    g->m_bodyEulers.y = -80.0f;
    g->RotateTowardsDirectionofMotion();
    EXPECT_NEAR(g->Direction(), -80.0f - 20.0f * dt, 1e-4f) << "within 30 degrees: gain 2";
    g->m_giraffeVelocity = Vector3(0, 0.9f, 0);
    g->RotateTowardsDirectionofMotion();
    EXPECT_NEAR(g->Direction(), -80.0f - 20.0f * dt, 1e-4f) << "almost still: no turn";

    // A racer driven sideways turns to face its motion, no faster than the cap (slowly enough
    // to stay on the ground).
    g->SetEnabled(true);
    g->m_maxSpeed = 4.0f;
    g->m_bodyEulers.y = 0.0f;
    float last = 0.0f;
    for (int f = 0; f < 240; ++f) {
        g->SetTargetVelocity(Vector3(1, 0, 0));  // control form: x is world +Z
        g->AccelerateTowardsTargetVelocity();
        Frames(1);
        EXPECT_LE(std::fabs(g->Direction() - last), 60.0f * (2.0f * 0.02f) + 1e-3f);
        last = g->Direction();
    }
    EXPECT_NEAR(g->Direction(), -90.0f, 2.0f);
    // The body's rotation follows the heading.
    const Vector3 facing = g->GetTransform()->Right();
    EXPECT_GT(facing.z, 0.95f);
}

TEST_F(GiraffeGaitTest, StepFloorOfTenHoldsOnlyWhileTheScreenIsFree) {
    MakeBed();
    Giraffe* g = Racer();
    g->ApplyPowerUp(PowerUpType::LONG_LEGS);  // L = 34: factor 1, so a standing racer asks 5
    EXPECT_NEAR(g->StepFrequency(0.0f),
                LegLengthTables::StepFrequencyFactor(34.0f) * g->m_frequenceCurve.Evaluate(0),
                1e-5f);
    ASSERT_LT(g->StepFrequency(0.0f), 10.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(g->m_stepFrequency, 10.0f);
    m_bed->m_pressing = true;
    Seconds(0.2f);
    EXPECT_NEAR(g->m_stepFrequency, g->StepFrequency(0.0f), 1e-4f);
}

TEST_F(GiraffeGaitTest, BodyTypeWrapsAndChoosesLegs) {
    MakeBed();
    Giraffe* g = Racer();
    g->SetBodyType(8);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g->m_bodyTypes[size_t(i)]->ActiveSelf(), i == 2) << "type " << i;
    EXPECT_EQ(g->LegConfiguration(), 0);
    EXPECT_EQ(g->GetLegSystem(), g->m_legSystems[0].Get());
    g->SetBodyType(5);
    EXPECT_EQ(g->LegConfiguration(), 1);
    EXPECT_EQ(g->GetLegSystem(), g->m_legSystems[1].Get());
    EXPECT_FALSE(g->m_legSystems[0]->GetGameObject()->ActiveSelf());
    // The next body wears only the chosen animal.
    g->SpawnNewRagdoll();
    GameObject* body = g->GetRagdoll()->GetGameObject();
    EXPECT_NE(body->GetTransform()->Find("Torso/Ostrich"), nullptr);
    EXPECT_EQ(body->GetTransform()->Find("Torso/Giraffe"), nullptr);
    // The prototype keeps all six.
    for (const Ref<GameObject>& model : g->m_bodyTypes)
        EXPECT_TRUE(model);
}

TEST_F(GiraffeGaitTest, QuietRunLogsNoErrors) {
    LogCapture log;
    RacerTestBed::Settings s;
    s.racers = 6;
    s.walk = true;
    s.course = true;
    MakeBed(s);
    Seconds(4.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message << " (" << e.context << ")";
}

}  // namespace
