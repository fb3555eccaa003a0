/*
 * Tests how bodies respond to forces, kinematic switching and transforms written by code. Expected
 * values come from the fixed step of 0.02 seconds, so a count of steps converts directly into
 * time, speed and distance. Two small components act from FixedUpdate: one pushes its body with a
 * force, the other moves its transform. The transform tests check both directions of the exchange:
 * code that moves an object must move its body, and the simulated pose written back to a parent
 * must treat dynamic and kinematic children differently.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// Pushes its body every physics step, the way the racers and hazards do.
class Pusher : public Component {
public:
    // The body is looked up on each call, so the component does nothing while its object has no
    // Rigidbody.
    void FixedUpdate() {
        if (auto* rb = GetGameObject()->GetComponent<Rigidbody>())
            rb->AddForce(m_push, m_mode);
    }
    Vector3 m_push{0.0f};
    ForceMode m_mode = ForceMode::Acceleration;
};

// Moves its transform by code every physics step.
class Slider : public Component {
public:
    // This moves the transform and not the body, so a kinematic body has to derive its velocity
    // from the change in position.
    void FixedUpdate() { GetTransform()->Translate(m_step); }
    Vector3 m_step{0.0f};
};

}  // namespace

using RigidbodyForces = PhysicsTest;

TEST_F(RigidbodyForces, VelocityChangeAndAccelerationIgnoreMass) {
    const float masses[] = {1.0f, 10.0f};
    GameObject* boxes[2];
    for (int i = 0; i < 2; ++i) {
        boxes[i] = Box(i == 0 ? "Light" : "Heavy", {float(i) * 10.0f, 0, 0}, 1.0f, masses[i]);
        auto* rb = boxes[i]->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        // Applied once, while the Pusher repeats its acceleration every step. Over 25 * 0.02 = 0.5
        // s the first gives a steady x speed of 2 and a distance of 1.0, the second a z speed of 5
        // * 0.5 = 2.5, for mass 1 and mass 10 alike.
        rb->AddForce({2, 0, 0}, ForceMode::VelocityChange);
        auto* p = boxes[i]->AddComponent<Pusher>();
        p->m_push = {0, 0, 5};
        p->m_mode = ForceMode::Acceleration;
    }
    Steps(25);  // half a second
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(masses[i]);
        auto* rb = boxes[i]->GetComponent<Rigidbody>();
        EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);
        EXPECT_NEAR(rb->Velocity().z, 5.0f * 0.5f, 1e-4f);
        EXPECT_NEAR(boxes[i]->GetTransform()->Position().x - float(i) * 10.0f, 1.0f, 1e-4f);
    }
    const Vector3 a = boxes[0]->GetTransform()->Position(),
                  b = boxes[1]->GetTransform()->Position();
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(RigidbodyForces, ForceAndImpulseDependOnMass) {
    GameObject* light = Box("Light", {0, 0, 0}, 1.0f, 1.0f);
    GameObject* heavy = Box("Heavy", {10, 0, 0}, 1.0f, 10.0f);
    for (GameObject* go : {light, heavy}) {
        auto* rb = go->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->AddForce({0, 0, 10}, ForceMode::Impulse);
        rb->AddForce({0, 50, 0}, ForceMode::Force);
    }
    // Both calls take effect in the same step. The impulse is divided by mass alone, giving 10 / 1
    // = 10 and 10 / 10 = 1. The force is also multiplied by the step time, giving 50 * 0.02 = 1.0
    // and 5 * 0.02 = 0.1.
    Steps(1);
    EXPECT_NEAR(light->GetComponent<Rigidbody>()->Velocity().z, 10.0f, 1e-5f);
    EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->Velocity().z, 1.0f, 1e-5f);
    EXPECT_NEAR(light->GetComponent<Rigidbody>()->Velocity().y, 50.0f * STEP, 1e-5f);
    EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->Velocity().y, 5.0f * STEP, 1e-5f);
}

TEST_F(RigidbodyForces, GravityFlagAndWorldGravity) {
    GameObject* falling = Box("Falling", {0, 0, 0}, 1.0f, 1.0f);
    GameObject* floating = Box("Floating", {5, 0, 0}, 1.0f, 1.0f);
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    Physics::SetGravity({0, -20, 0});
    Steps(10);
    // Ten steps of 0.02 s under -20 give -4. The match also needs a body without drag by default.
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->Velocity().y, -20.0f * 10 * STEP, 1e-4f);
    EXPECT_EQ(floating->GetTransform()->Position().y, 0.0f);
}

TEST_F(RigidbodyForces, SpinnerTurnsAboutTheCentreOfMassItWasGiven) {
    // A bar whose collider sits off to one side; with its centre of mass put back on the pivot it
    // spins in place, the way a rotating hazard does.
    GameObject* bar = GameObject::Create("Bar");
    auto* box = bar->AddComponent<BoxCollider>();
    box->SetSize({4, 1, 1});
    box->SetCenter({2, 0, 0});
    auto* rb = bar->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // Damping would slow the spin and leave the bar short of the half turn expected below.
    rb->SetAngularDrag(0.0f);
    EXPECT_NEAR(rb->CenterOfMass().x, 2.0f, 1e-5f) << "automatic: the middle of the collider";
    // Must come before the torque: with the automatic centre at x = 2, the bar would swing its
    // pivot around that point instead of turning in place.
    rb->SetCenterOfMass({0, 0, 0});
    rb->AddTorque({0, Mathf::PI, 0}, ForceMode::VelocityChange);
    // A spin of pi per second for 50 * 0.02 = 1 s turns the bar by pi, which carries the local
    // point (2, 0, 0) to x = -2.
    Steps(50);  // half a turn
    EXPECT_NEAR(glm::length(bar->GetTransform()->Position()), 0.0f, 1e-3f);
    EXPECT_NEAR(bar->GetTransform()->TransformPoint({2, 0, 0}).x, -2.0f, 1e-2f);
    // Goes back to the automatic centre, so the world centre must again match the collider's
    // middle, now on the other side of the pivot.
    rb->ResetCenterOfMass();
    EXPECT_NEAR(
        glm::length(rb->WorldCenterOfMass() - bar->GetTransform()->TransformPoint({2, 0, 0})), 0.0f,
        1e-3f);
}

TEST_F(RigidbodyForces, BadMassIsRefusedWithAMessage) {
    GameObject* go = Box("Crate", {0, 0, 0}, 1.0f, 2.0f);
    LogCapture log;
    go->GetComponent<Rigidbody>()->SetMass(-3.0f);
    EXPECT_TRUE(log.Contains("mass must be above zero", LogLevel::Warning));
    // The refused value leaves the earlier mass of 2 in place.
    EXPECT_FLOAT_EQ(go->GetComponent<Rigidbody>()->Mass(), 2.0f);
}

using RigidbodyKinematic = PhysicsTest;

TEST_F(RigidbodyKinematic, PusherShovesADynamicBox) {
    Ground();
    GameObject* box = Box("Box", {0, 0.5f, 0}, 1.0f, 1.0f);
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, 1.0f, 5.0f);
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    pusher->AddComponent<Slider>()->m_step = {0.04f, 0, 0};
    Steps(100);
    // 100 moves of 0.04 add up to 4. The collision with the box must not push the kinematic pusher
    // off this path.
    EXPECT_NEAR(pusher->GetTransform()->Position().x, -2.0f + 4.0f, 1e-3f)
        << "code alone places it";
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->Velocity().x, 0.04f / STEP, 1e-2f);
    // Two unit boxes that touch have centres 1.0 apart; 0.9 allows for a slight overlap in the
    // contact.
    EXPECT_GT(box->GetTransform()->Position().x, pusher->GetTransform()->Position().x + 0.9f);
    EXPECT_NEAR(box->GetTransform()->Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyKinematic, SwitchingToKinematicStopsTheBodyWhereItIs) {
    GameObject* box = Box("Box", {0, 10, 0}, 1.0f, 1.0f);
    Steps(10);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    const float y = box->GetTransform()->Position().y;
    Steps(10);
    EXPECT_EQ(box->GetTransform()->Position().y, y);
    // The push must be dropped, not stored. If it were kept, the body would shoot upwards once it
    // became dynamic again, and the last check would fail.
    rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(rb->Velocity().y, 0.0f) << "forces are ignored";
    rb->SetIsKinematic(false);
    Steps(1);
    EXPECT_LT(box->GetTransform()->Position().y, y) << "falls again from rest";
}

using RigidbodyTransforms = PhysicsTest;

TEST_F(RigidbodyTransforms, CodeWrittenPositionIsATeleportThatKeepsTheVelocity) {
    GameObject* box = Box("Box", {0, 0, 0}, 1.0f, 1.0f);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Steps(5);
    box->GetTransform()->SetPosition({100, 50, 0});
    Steps(5);
    // Five steps at speed 1 after the move add 0.1, giving 100.1. A teleport that cleared the
    // velocity would leave the box at 100, and one that treated the jump as motion would send it
    // far beyond.
    EXPECT_NEAR(box->GetTransform()->Position().x, 100.0f + 5 * STEP, 1e-4f);
    EXPECT_NEAR(box->GetTransform()->Position().y, 50.0f, 1e-5f);
}

TEST_F(RigidbodyTransforms, ChildBodyUnderAMovingParentKeepsItsSimulatedPose) {
    // A loose limb under a moving racer: the racer's write-back must not drag the limb along.
    GameObject* racer = Box("Racer", {0, 0, 0}, 1.0f, 1.0f);
    racer->GetComponent<Rigidbody>()->SetUseGravity(false);
    racer->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    GameObject* limb = Box("Limb", {0, 3, 0}, 0.5f, 1.0f);
    limb->GetTransform()->SetParent(racer->GetTransform());
    limb->GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(10);
    EXPECT_NEAR(racer->GetTransform()->Position().x, 5 * 10 * STEP, 1e-4f);
    // The racer has moved 5 * 10 * 0.02 = 1.0. Since the limb is its child, the limb's transform
    // would read 1.0 here too if its own simulated pose did not win.
    EXPECT_NEAR(limb->GetTransform()->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(limb->GetTransform()->Position().y, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTransforms, KinematicChildFollowsItsDynamicParent) {
    GameObject* racer = Box("Racer", {0, 0, 0}, 1.0f, 1.0f);
    racer->GetComponent<Rigidbody>()->SetUseGravity(false);
    racer->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    GameObject* body = Box("Body", {0, 3, 0}, 0.5f, 1.0f);
    body->GetTransform()->SetParent(racer->GetTransform());
    // Unlike the loose limb above, a kinematic body takes its pose from its transform, so it has
    // to travel with its parent.
    body->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(10);
    // Both transforms stand at 1.0 after ten steps, while the body's own position below is that of
    // nine steps, 0.9.
    EXPECT_NEAR(body->GetTransform()->Position().x, racer->GetTransform()->Position().x, 1e-4f);
    // In the world it trails its transform by the one step it takes to travel there.
    EXPECT_NEAR(body->GetComponent<Rigidbody>()->Position().x, 5 * 9 * STEP, 1e-3f);
}

TEST_F(RigidbodyTransforms, AddingAndRemovingABodyRehomesTheColliders) {
    Ground();
    GameObject* hat = Box("Hat", {0, 3, 0}, 0.5f);  // static for now
    Steps(10);
    EXPECT_EQ(hat->GetTransform()->Position().y, 3.0f);
    auto* rb = hat->AddComponent<Rigidbody>();
    // Ownership changes as soon as the body is added, with no step in between.
    EXPECT_EQ(hat->GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
    Steps(100);
    // The hat is 0.5 in size, so at rest its centre is 0.25 above the ground.
    EXPECT_NEAR(hat->GetTransform()->Position().y, 0.25f, 0.02f);
    Engine::DestroyImmediate(rb);
    EXPECT_EQ(hat->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    RaycastHit hit;
    // No step runs after the removal, so the query must already find the collider without its
    // body. The hat's top at about 0.5 is met before the ground at 0.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec::Down, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), hat) << "the collider stays behind, static";
}
