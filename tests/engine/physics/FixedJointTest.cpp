/*
 * Tests a joint that ties a dynamic body to a kinematic one: when it starts to hold, what load
 * breaks it and how it lets go. The fixture hangs a body under a racer box, and the first two
 * tests run fixed steps and check where the body ends up. A listener on the joint's own object
 * catches the break message. The last test builds a lone box instead and watches the log.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/FixedJoint.h"

using namespace engine;
using namespace physics_test;

namespace {

// Hears the joint's break message.
class BreakListener : public Component {
public:
    static void Reflect(TypeBuilder<BreakListener>& t) {
        t.Method("OnJointBreak", &BreakListener::OnJointBreak);
    }
    void OnJointBreak(float force) { m_breakForce = force; }
    float m_breakForce = -1.0f;
};

class FixedJointTest : public PhysicsTest {
protected:
    // A racer-like root and a hanging body held to it by the hip.
    void SetUp() override {
        PhysicsTest::SetUp();
        m_racer = Box("Racer", {0, 5, 0}, 1.0f, 5.0f);
        m_racer->GetComponent<Rigidbody>()->SetIsKinematic(true);
        // The racer's underside is at 5 - 0.5 = 4.5 and this body's top at 3.5 + 0.5 = 4.0, so the
        // boxes do not touch and the joint alone can hold the body up.
        m_body = Box("Body", {0, 3.5f, 0}, 1.0f, 1.0f);
        m_hip = m_body->AddComponent<FixedJoint>();
        m_hip->SetConnectedBody(m_racer->GetComponent<Rigidbody>());
        m_hip->SetBreakForce(300.0f);
        m_listener = m_body->AddComponent<BreakListener>();
    }
    GameObject* m_racer = nullptr;
    GameObject* m_body = nullptr;
    FixedJoint* m_hip = nullptr;
    BreakListener* m_listener = nullptr;
};

}  // namespace

TEST_F(FixedJointTest, HoldsUnderASmallImpulseAndBreaksUnderALargeOne) {
    // The Ref turns false once the joint is gone; the raw m_hip pointer cannot show that.
    Ref<FixedJoint> hip = m_hip;
    EXPECT_FALSE(hip->IsHolding()) << "it comes into the world with the next step";
    Steps(10);
    ASSERT_TRUE(hip);
    EXPECT_TRUE(hip->IsHolding());
    EXPECT_NEAR(m_body->GetTransform()->Position().y, 3.5f, 0.02f) << "held against gravity";

    m_body->GetComponent<Rigidbody>()->AddForce({2, 0, 0},
                                                ForceMode::Impulse);  // about 100 newtons
    Steps(10);
    ASSERT_TRUE(hip) << "a small knock does not break it";
    EXPECT_NEAR(m_body->GetTransform()->Position().x, 0.0f, 0.02f);

    m_body->GetComponent<Rigidbody>()->AddForce({30, 0, 0},
                                                ForceMode::Impulse);  // about 1500 newtons
    Steps(1);
    EXPECT_FALSE(hip) << "the broken joint reads as missing";
    EXPECT_EQ(m_body->GetComponent<FixedJoint>(), nullptr);
    // The expected value is the joint's limit of 300, not the load of about 30 / 0.02 = 1500 that
    // broke it.
    EXPECT_FLOAT_EQ(m_listener->m_breakForce, 300.0f);
    Steps(10);
    EXPECT_GT(m_body->GetTransform()->Position().x, 1.0f) << "the body flies off";
    EXPECT_LT(m_body->GetTransform()->Position().y, 3.4f) << "and falls";
}

TEST_F(FixedJointTest, FollowsItsConnectedBodyAndLetsGoWhenDisabled) {
    Steps(2);
    for (int i = 0; i < 20; ++i) {
        m_racer->GetTransform()->Translate({0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(m_body->GetTransform()->Position().x, m_racer->GetTransform()->Position().x, 0.1f);
    Steps(20);  // the racer stops; the body settles under it
    m_hip->SetEnabled(false);
    EXPECT_FALSE(m_hip->IsHolding());
    // Taken after the settling steps, so that sway left over from the ride is not mistaken for
    // being carried.
    const float x = m_body->GetTransform()->Position().x;
    for (int i = 0; i < 20; ++i) {
        m_racer->GetTransform()->Translate({0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_LT(m_body->GetTransform()->Position().y, 3.0f);
    EXPECT_LT(std::abs(m_body->GetTransform()->Position().x - x), 0.05f) << "no longer carried";
}

TEST_F(FixedJointTest, JointWithoutABodyWarnsOnce) {
    LogCapture log;
    GameObject* lone = Box("Lone", {10, 0, 0}, 1.0f);
    lone->AddComponent<FixedJoint>();
    // Box was given no mass and so added no Rigidbody. Three steps give the warning room to
    // repeat, yet it must be logged once.
    Steps(3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("needs a Rigidbody"));
}
