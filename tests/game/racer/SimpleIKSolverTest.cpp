/*
 * Tests the two-segment leg solver on chains built in code. MakeChain hangs a straight leg from a
 * given hip height and lets the solver measure it; a test then sets the heading and target, calls
 * LateUpdate itself and reads the resulting transforms. Targets between the difference and the sum
 * of the segment lengths must be met exactly, and others must leave the leg straight. The knee has
 * to bend towards the heading, or away from it when reversed.
 */
#include <cmath>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/racer/SimpleIKSolver.h"

using namespace engine;

namespace {

/// A leg chain hanging from `hip`: segments along the parent's −z, as the racer template has it.
struct Chain {
    GameObject* root = nullptr;
    SimpleIKSolver* solver = nullptr;
    Transform* upper = nullptr;
    Transform* lower = nullptr;
    // The foot joint, which has to land on the target. The toe lies 1 unit further on and is not
    // what gets placed.
    Transform* effector = nullptr;
};

// Builds a leg with an upper segment of length a and a lower one of length b, hanging straight, so
// the foot starts a + b below the hip.
Chain MakeChain(const Vector3& hip, float a, float b, bool reverseKnees = false) {
    Chain c;
    c.root = GameObject::Create("Leg");
    c.root->GetTransform()->SetPosition(hip);
    // A leg hanging straight down: the pivot's −z points at the ground.
    c.root->GetTransform()->SetRotation(Quat::LookRotation(Vec::Up, Vector3(0, 0, 1)));
    auto* up = GameObject::Create("Hip", c.root->GetTransform());
    auto* lo = GameObject::Create("Knee", up->GetTransform());
    // Segment lengths are nothing more than the children's offsets: the knee is a from the hip,
    // the foot b from the knee.
    lo->GetTransform()->SetLocalPosition(Vector3(0, 0, -a));
    auto* ef = GameObject::Create("Foot", lo->GetTransform());
    ef->GetTransform()->SetLocalPosition(Vector3(0, 0, -b));
    auto* tip = GameObject::Create("Toe", ef->GetTransform());
    tip->GetTransform()->SetLocalPosition(Vector3(0, 0, -1));
    c.upper = up->GetTransform();
    c.lower = lo->GetTransform();
    c.effector = ef->GetTransform();
    // Assign the chain before the creation hook calibrates it, as a template does.
    c.root->SetActive(false);
    c.solver = c.root->AddComponent<SimpleIKSolver>();
    c.solver->pivot = c.root->GetTransform();
    c.solver->upper = c.upper;
    c.solver->lower = c.lower;
    c.solver->effector = c.effector;
    c.solver->tip = tip->GetTransform();
    c.solver->m_reverseKnees = reverseKnees;
    // Switching the object on runs the calibration, which takes the lengths and the first target
    // from the chain as it now stands.
    c.root->SetActive(true);
    return c;
}

class SimpleIKSolverTest : public EngineTest {};

TEST_F(SimpleIKSolverTest, CreationCalibratesAndTargetsTheFoot) {
    Chain c = MakeChain(Vector3(0, 20, 0), 6, 8);
    EXPECT_NEAR(c.solver->UpperLength(), 6.0f, 1e-4f);
    EXPECT_NEAR(c.solver->LowerLength(), 8.0f, 1e-4f);
    EXPECT_NEAR(c.solver->EffectorLength(), 1.0f, 1e-4f);
    // The foot hangs at 20 − 6 − 8 = 6. Starting the target there means a new leg has no reason to
    // move.
    EXPECT_NEAR(Vec::Distance(c.solver->target, Vector3(0, 6, 0)), 0.0f, 1e-4f);
}

TEST_F(SimpleIKSolverTest, ReachableTargetsAreReached) {
    struct Case {
        Vector3 target;
        float heading;
    };
    // Two segments of 10 reach any distance from 0 to 20. These targets lie between 1 and 15 from
    // the hip; the last, at 1, folds the leg almost shut.
    for (Case k : {Case{{0, 5, 0}, 0}, Case{{2, 8, 1}, 0}, Case{{-3, 10, 4}, 90},
                   Case{{1, 13, -2}, -45}, Case{{0, 19, 0}, 30}}) {
        Chain c = MakeChain(Vector3(0, 20, 0), 10, 10);
        c.solver->SetBodyDirection(k.heading);
        c.solver->target = k.target;
        c.solver->LateUpdate();
        EXPECT_NEAR(Vec::Distance(c.effector->Position(), k.target), 0.0f, 1e-3f)
            << "target " << k.target.x << "," << k.target.y << "," << k.target.z;
        // The solver may turn the segments but not stretch them, so the upper one must still
        // measure 10.
        EXPECT_NEAR(Vec::Distance(c.lower->Position(), c.upper->Position()), 10.0f, 1e-3f);
    }
}

TEST_F(SimpleIKSolverTest, TargetAtFullReachOrBeyondHangsTheLegStraight) {
    // The reach is 12 + 8 = 20, so 20 is the exact limit and 25 and 200 lie beyond it. In all
    // three cases the foot ends at 30 − 20 = 10. The exact limit matters because rounding there
    // can push a cosine just past 1, where an arc cosine gives NaN.
    for (float below : {20.0f, 25.0f, 200.0f}) {
        Chain c = MakeChain(Vector3(0, 30, 0), 12, 8);
        c.solver->target = Vector3(0, 30 - below, 0);
        c.solver->LateUpdate();
        EXPECT_LT(Quat::Angle(c.upper->LocalRotation(), Quat::Identity()), 0.1f) << below;
        EXPECT_LT(Quat::Angle(c.lower->LocalRotation(), Quat::Identity()), 0.1f) << below;
        // Straight down the line to the target, at full length.
        EXPECT_NEAR(Vec::Distance(c.effector->Position(), Vector3(0, 10, 0)), 0.0f, 0.02f) << below;
    }
}

TEST_F(SimpleIKSolverTest, TooNearAndZeroUpperSegmentStayStraight) {
    // |a − b| = 6: a target 2 units from the hip cannot be reached.
    Chain near = MakeChain(Vector3(0, 30, 0), 10, 4);
    near.solver->target = Vector3(0, 28, 0);
    near.solver->LateUpdate();
    EXPECT_LT(Quat::Angle(near.lower->LocalRotation(), Quat::Identity()), 0.1f);

    // Stiff stilts: an upper segment of length 0 never bends.
    Chain stilt = MakeChain(Vector3(0, 30, 0), 0, 30);
    // The target is about 25.2 from the hip, nearer than the 30 that a leg with no upper segment
    // can reach, so the foot misses it and the leg stays straight.
    stilt.solver->target = Vector3(3, 5, 0);
    stilt.solver->LateUpdate();
    EXPECT_LT(Quat::Angle(stilt.upper->LocalRotation(), Quat::Identity()), 0.1f);
    EXPECT_LT(Quat::Angle(stilt.lower->LocalRotation(), Quat::Identity()), 0.1f);
    const Vector3 pos = stilt.effector->Position();
    // A zero length can turn a division into NaN, and NaN would spread from the rotations into the
    // foot's position.
    EXPECT_FALSE(std::isnan(pos.x) || std::isnan(pos.y) || std::isnan(pos.z));
}

TEST_F(SimpleIKSolverTest, KneeBendsForwardOfTheHeadingAndReverseKneesBendBack) {
    struct Case {
        float heading;
        bool reverse;
        float side;  // +1: the knee sticks out ahead of the racer, −1: behind it
    };
    for (Case k : {Case{0, false, 1}, Case{90, false, 1}, Case{-135, false, 1}, Case{0, true, -1},
                   Case{90, true, -1}}) {
        Chain c = MakeChain(Vector3(0, 20, 0), 10, 10, k.reverse);
        c.solver->SetBodyDirection(k.heading);
        c.solver->target = Vector3(0, 5, 0);
        c.solver->LateUpdate();
        // Heading θ faces (cos θ, 0, −sin θ).
        const float r = k.heading * Mathf::Deg2Rad;
        const Vector3 facing(std::cos(r), 0, -std::sin(r));
        // Hip and target are 15 apart and the segments are equal, so the bend lies level with the
        // midpoint, at 12.5. The knee stands out by √(10² − 7.5²) ≈ 6.6, hence the limit of 6
        // below.
        const Vector3 kneeOut = c.lower->Position() - Vector3(0, 12.5f, 0);
        EXPECT_GT(Vec::Dot(kneeOut, facing) * k.side, 6.0f) << "heading " << k.heading;
        EXPECT_NEAR(Vec::Distance(c.effector->Position(), Vector3(0, 5, 0)), 0.0f, 1e-3f);
    }
}

// The axis is given in the pivot's frame, where y is world +z and x is world −x. Heading 0 faces
// +x and gets an axis along world +z; heading 90 faces −z and gets one along world +x. Both lie
// level and square to the facing.
TEST_F(SimpleIKSolverTest, BodyDirectionSetsTheKneeAxis) {
    Chain c = MakeChain(Vector3(0, 20, 0), 10, 10);
    c.solver->SetBodyDirection(0);
    EXPECT_NEAR(Vec::Distance(c.solver->m_kneeAxis, Vector3(0, 1, 0)), 0.0f, 1e-6f);
    c.solver->SetBodyDirection(90);
    EXPECT_NEAR(Vec::Distance(c.solver->m_kneeAxis, Vector3(-1, 0, 0)), 0.0f, 1e-6f);
}

TEST_F(SimpleIKSolverTest, ResetFillsTheChainOrReportsTheMissingChild) {
    Chain c = MakeChain(Vector3(0, 20, 0), 10, 10);
    // These two calls empty the references; the solver's own Reset then has to find the transforms
    // again among the children.
    c.solver->upper.Reset();
    c.solver->tip.Reset();
    c.solver->Reset();
    EXPECT_EQ(c.solver->upper.Get(), c.upper);
    EXPECT_NE(c.solver->tip.Get(), nullptr);

    GameObject* shortLeg = GameObject::Create("Short");
    GameObject::Create("Hip", shortLeg->GetTransform());
    auto* solver = shortLeg->AddComponent<SimpleIKSolver>();
    // Capturing starts after the solver is added, so a message logged while it was created on the
    // incomplete chain cannot satisfy the check.
    LogCapture log;
    solver->Reset();
    EXPECT_TRUE(log.Contains("Could not find required transforms, please assign manually."));
    EXPECT_NE(solver->upper.Get(), nullptr) << "fields found before the gap stay set";
    EXPECT_EQ(solver->lower.Get(), nullptr);
}

}  // namespace
