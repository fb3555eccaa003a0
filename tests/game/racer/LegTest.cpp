/*
 * Checks a single leg's stepping, stretching and stamping, then the leg system that holds a
 * racer's legs. The fixture disables the racer and plants one foot at a known point, so steps
 * start only when a test calls MoveFootTo(). Step() runs one to completion, using the foot
 * collider as the signal: it is switched off beforehand, and the leg switches it back on when the
 * step is reported done.
 */
#include <algorithm>

#include "RacerFixture.h"
#include "game/racer/SimpleIKSolver.h"

using namespace engine;

namespace {

/// One leg of a racer whose own gait is stopped, stepped by hand.
class LegTest : public RacerTest {
protected:
    void SetUp() override {
        RacerTest::SetUp();
        MakeBed();
        Racer()->SetEnabled(false);
        m_leg = Racer()->Legs()[0].Get();
        m_from = Vector3(3, GROUND, 1.5f);
        m_leg->RepositionFoot(m_from);
        Frames(1);
    }
    /// Steps from m_from by offset; returns the highest foot height above the straight line and
    /// the frames until the foot collider came back on (the step's completion).
    std::pair<float, int> Step(const Vector3& offset, bool stamping) {
        m_leg->m_footCollider->SetEnabled(false);
        const Vector3 to = m_from + offset;
        m_leg->MoveFootTo(to, stamping);
        float peak = 0.0f;
        int frames = 0;
        // The limit of 200 frames keeps a step that never completes from hanging the test.
        while (!m_leg->m_footCollider->Enabled() && frames < 200) {
            // Start and target are level with the ground in these tests, so height above GROUND
            // equals height above the straight line.
            peak = std::max(peak, m_leg->FootPosition().y - GROUND);
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(Vec::Distance(m_leg->FootPosition(), to), 0.0f, 1e-4f)
            << "ends exactly on target";
        return {peak, frames};
    }
    Leg* m_leg = nullptr;
    Vector3 m_from{0};
};

TEST_F(LegTest, AStepTakesItsDurationAndArchesHalfItsLength) {
    auto [peak, frames] = Step(Vector3(6, 0, 0), false);
    // The arch peaks at half the step's length, 6 / 2 = 3. The midpoint at 0.05 s falls on the
    // third frame, which allows a tight tolerance.
    EXPECT_NEAR(peak, 3.0f, 1e-3f);
    // 0.1 s: six frames of 1/60 s (the first move happens at once; summed frame times may fall a
    // hair short of 0.1 and take one more), reported one frame later.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
}

TEST_F(LegTest, LongerLegsTakeLongerSteps) {
    m_leg->SetDurationMultiplier(3.2f);
    auto [peak, frames] = Step(Vector3(6, 0, 0), false);
    // 0.1 s × 3.2 is 0.32 s, or 19.2 frames. The midpoint now falls between two frames, so the
    // highest sample may lie a little under 3.
    EXPECT_NEAR(peak, 3.0f, 0.05f);
    EXPECT_NEAR(frames, 19, 1) << "0.32 s";
}

TEST_F(LegTest, StampingLiftsTheFootTenUnitsHigher) {
    // The normal arch of 3 plus the stamp's 10 gives 13.
    EXPECT_NEAR(Step(Vector3(6, 0, 0), true).first, 13.0f, 1e-3f);
    // Step() measures from m_from, so it has to follow the foot to where the last step ended.
    m_from = m_leg->FootPosition();
    EXPECT_NEAR(Step(Vector3(0, 0, 0), true).first, 10.0f, 1e-3f) << "even on the spot";
}

TEST_F(LegTest, RepositionCancelsTheStepWithoutReportingIt) {
    m_leg->m_footCollider->SetEnabled(false);
    m_leg->MoveFootTo(m_from + Vector3(6, 0, 0), false);
    Frames(2);
    const Vector3 there(10, GROUND, 10);
    m_leg->RepositionFoot(there);
    // Twelve frames outlast a whole step of six or seven, so a completion still pending would have
    // shown up by now.
    Frames(12);
    EXPECT_EQ(m_leg->FootPosition(), there);
    EXPECT_FALSE(m_leg->m_footCollider->Enabled()) << "no completion for the cancelled step";
}

TEST_F(LegTest, LegLengthsStretchJointsAndGeometry) {
    // Unequal lengths reveal a mix-up of the two segments. Each geometry is centred on its
    // segment, hence the offsets of half a length, -4 and -5.5.
    m_leg->SetLegLengths(8.0f, 11.0f);
    EXPECT_FLOAT_EQ(m_leg->m_lowerTransform->LocalPosition().z, -8.0f);
    EXPECT_FLOAT_EQ(m_leg->m_effectorTransform->LocalPosition().z, -11.0f);
    EXPECT_FLOAT_EQ(m_leg->m_upperGeometry->LocalScale().x, 8.0f);
    EXPECT_FLOAT_EQ(m_leg->m_lowerGeometry->LocalScale().x, 11.0f);
    EXPECT_FLOAT_EQ(m_leg->m_upperGeometry->LocalPosition().z, -4.0f);
    EXPECT_FLOAT_EQ(m_leg->m_lowerGeometry->LocalPosition().z, -5.5f);
    EXPECT_NEAR(m_leg->m_ikSolver->UpperLength(), 8.0f, 1e-3f)
        << "the solver measures the new lengths";
    EXPECT_NEAR(m_leg->m_ikSolver->LowerLength(), 11.0f, 1e-3f);
}

TEST_F(LegTest, LegSystemThicknessSpreadAndOstrichLegs) {
    LegSystem* system = Racer()->GetLegSystem();
    Transform* t = system->m_upperLegs[1].Get();
    const float length = t->LocalScale().x;
    LegSystem::SetLegThickness(t, 2.0f);
    // Thickness leaves the length in x alone and sets y to the value and z to 1.2 times it: 2
    // gives 2.4.
    EXPECT_EQ(t->LocalScale(), Vector3(length, 2.0f, 2.4f));

    const Vector3 attach = system->m_originalLegAttachPoints[3];
    system->ScaleLegSpread(1.5f);
    // The spread multiplies the original attach point, not the leg's current position.
    EXPECT_EQ(system->Leg(3)->GetTransform()->LocalPosition(), attach * 1.5f);

    system->SetToOstrichConfiguration();
    EXPECT_FALSE(system->Leg(0)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(system->Leg(1)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(system->Leg(2)->GetGameObject()->ActiveSelf());
    // A switched-off leg can still be fetched by its index, whereas an index past the last leg
    // gives null.
    EXPECT_NE(system->Leg(0), nullptr);
    EXPECT_EQ(system->Leg(4), nullptr);
}

TEST_F(LegTest, LegMaterialGoesOnEverySegmentWithARenderer) {
    LegSystem* system = Racer()->GetLegSystem();
    auto material = Material::Create(Color(1, 0, 0));
    system->SetLegsMaterial(material);
    // Comparing the shared material shows that the legs use this very object and not copies of it.
    for (const Ref<Transform>& t : system->m_lowerLegs)
        EXPECT_EQ(t->GetGameObject()->GetComponent<MeshRenderer>()->GetSharedMaterial(), material);
    Transform* bare = GameObject::Create("Bare")->GetTransform();
    LegSystem::SetLegMaterial(bare, material);  // no renderer: nothing happens
}

}  // namespace
