/*
 * Checks how steering becomes speed and how contacts with obstacles, fans and finish bubbles
 * change a racer's motion or play state. A test sets a target velocity, calls
 * AccelerateTowardsTargetVelocity() and, where physics matters, steps frames. Steering vectors
 * hold sideways in x and forward in y, which map to world Z and world X. Contact tests place a
 * collider with Block() and run two frames before looking at the racer.
 */
#include <cmath>

#include "RacerFixture.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class GiraffeMotionTest : public RacerTest {
protected:
    /// A collider on layer, overlapping the racer's body.
    GameObject* Block(const char* layer, const Vector3& at, const Vector3& size,
                      bool trigger = false) {
        GameObject* go = GameObject::Create(layer);
        go->SetLayer(Layers::NameToLayer(layer));
        go->GetTransform()->SetPosition(at);
        // The transform's scale gives the box its size, so callers pass full extents, not half
        // extents.
        go->GetTransform()->SetLocalScale(size);
        go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
        return go;
    }
};

TEST_F(GiraffeMotionTest, TopSpeedScalesWithLegsAndIsHigherForThePlayer) {
    RacerTestBed::Settings s;
    s.racers = 2;
    MakeBed(s);
    struct Case {
        int racer;
        int level;
        float speed;
    };
    // With a maximum of 1, level 0 gives 1.5, the player's racer 0 gets a tenth more (1.65), and
    // level 7 triples that to 4.95.
    for (Case c : {Case{0, 0, 1.65f}, Case{1, 0, 1.5f}, Case{0, 7, 4.95f}}) {
        Giraffe* g = Racer(c.racer);
        g->SetLegLengthForLevel(c.level);
        g->m_maxSpeed = 1.0f;
        // So large an acceleration reaches top speed in a single call, leaving the speed cap as
        // the only limit under test.
        g->m_acceleration = 1e6f;
        g->SetTargetVelocity(Vector3(0, 1, 0));
        g->AccelerateTowardsTargetVelocity();
        EXPECT_NEAR(g->m_forwardSpeed, c.speed, 1e-4f)
            << "racer " << c.racer << " level " << c.level;
        EXPECT_NEAR(g->Velocity().x, c.speed, 1e-4f) << "forward is world X";
        EXPECT_FLOAT_EQ(g->m_sidewaysSpeed, 0.0f);
    }
}

TEST_F(GiraffeMotionTest, AccelerationIsLimitedPerFrame) {
    MakeBed();
    Giraffe* g = Racer();
    // With its own update off, the racer accelerates only through the calls below, so each call
    // counts as one frame.
    g->SetEnabled(false);
    g->m_acceleration = 1.0f;
    g->m_maxSpeed = 1.0f;
    g->m_currentVelocity = Vector3(0.0f);
    g->SetTargetVelocity(Vector3(1, 0, 0));
    Frames(1, 0.1f);  // the frame time becomes 0.1 s
    for (int i = 1; i <= 17; ++i) {
        g->AccelerateTowardsTargetVelocity();
        // Each call adds 1 × 0.1: call 16 gives 1.6, and call 17 would give 1.7 but stops at the
        // cap of 1.65.
        EXPECT_NEAR(g->m_sidewaysSpeed, std::min(0.1f * float(i), 1.65f), 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(g->Velocity().y, 1.65f, 1e-4f) << "sideways is world Z";
}

TEST_F(GiraffeMotionTest, TheRacerWalksWhereItIsSteered) {
    MakeBed();
    Giraffe* g = Racer();
    g->StopRagdollAnimation();
    for (int f = 0; f < 60; ++f) {
        g->SetTargetVelocity(Vector3(0, 1, 0));
        g->AccelerateTowardsTargetVelocity();
        Frames(1);
    }
    // The factors are those of the starting legs (1.5) and of the player (1.1).
    const float speed = g->m_maxSpeed * 1.5f * 1.1f;
    EXPECT_NEAR(g->GetRigidbody()->Velocity().x, speed, 1.0f) << "velocity changes carry it";
    EXPECT_NEAR(g->GetTransform()->Position().z, 0.0f, 0.1f);
}

TEST_F(GiraffeMotionTest, DeadlyContactExplodesAndMovingObstaclesCarryTheRacer) {
    MakeBed();
    Giraffe* g = Racer();
    g->StopRagdollAnimation();
    const Vector3 p = g->GetTransform()->Position();
    GameObject* mover = Block("MovingObstacle", p + Vector3(0, 0, 2), Vector3(2, 2, 2));
    Frames(2);
    EXPECT_TRUE(g->m_inContactWithMovingObstacle);
    // Removing the obstacle outright must end the contact too, although the racer never stepped
    // away from it.
    Engine::DestroyImmediate(mover);
    Frames(2);
    EXPECT_FALSE(g->m_inContactWithMovingObstacle);
    // The position is read afresh, because the racer may have moved since p was taken.
    Block("Deadly", g->GetTransform()->Position() + Vector3(2, 0, 0), Vector3(2, 2, 2));
    Frames(2);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::RESPAWNING);
}

TEST_F(GiraffeMotionTest, FansBlowWhileTheRacerStandsInThem) {
    MakeBed();
    Giraffe* g = Racer();
    g->StopRagdollAnimation();
    GameObject* fan = Block("Default", g->GetTransform()->Position(), Vector3(30, 40, 30), true);
    // The tag is set before any frame runs, so the first trigger contact already sees a fan.
    fan->SetTag("Fan");
    fan->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));  // blowing along world +X
    Frames(2);
    EXPECT_NEAR(Vec::Distance(g->m_windSpeed, Vector3(RacerTestBed::FAN_WIND, 0, 0)), 0.0f, 1e-4f);
    // The gusting wind carries the racer although nobody drives it.
    Seconds(0.5f);
    EXPECT_GT(g->GetTransform()->Position().x, 2.0f);
    Engine::DestroyImmediate(fan);
    Frames(2);
    EXPECT_EQ(g->m_windSpeed, Vector3(0.0f));
}

TEST_F(GiraffeMotionTest, AFinishBubbleEndsTheRaceOnceAndDrawsTheRacerIn) {
    MakeBed();
    Giraffe* g = Racer();
    g->StopRagdollAnimation();
    // The offset makes the racer touch the bubble's edge while its centre lies ahead and aside, so
    // the direction to it has both a forward and a sideways part.
    GameObject* bubble = Block("Default", g->GetTransform()->Position() + Vector3(12, 0, 6),
                               Vector3(30, 40, 8), true);
    bubble->SetTag("Finish");
    Frames(2);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::POST_RACE);
    EXPECT_EQ(m_bed->Finishers(), 1);
    // The bubble is switched off but not destroyed, so its position can still be read as the
    // racer's goal below.
    EXPECT_FALSE(bubble->ActiveSelf()) << "burst";
    // After the finish the racer heads for its bubble whatever it is told.
    g->SetTargetVelocity(Vector3(-1, 0, 0));
    g->AccelerateTowardsTargetVelocity();
    const Vector3 toBubble =
        Vec::Normalized(bubble->GetTransform()->Position() - g->GetTransform()->Position());
    // The axes swap here: sideways steering is world Z and forward steering is world X.
    EXPECT_NEAR(g->m_targetUnitVelocity.x, toBubble.z, 1e-4f);
    EXPECT_NEAR(g->m_targetUnitVelocity.y, toBubble.x, 1e-4f);
    // A second bubble does not count the racer again.
    GameObject* another =
        Block("Default", g->GetTransform()->Position(), Vector3(30, 40, 30), true);
    another->SetTag("Finish");
    Frames(2);
    EXPECT_EQ(m_bed->Finishers(), 1);
}

}  // namespace
