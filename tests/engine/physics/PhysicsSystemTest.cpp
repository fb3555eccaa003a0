/*
 * Checks the physics world as a whole: loading components from scene data, copying them,
 * repeatable simulation and debug drawing. Scene text is parsed into templates and instantiated,
 * after which the tests read the components back and confirm with raycasts that the world holds
 * the same shapes. The determinism test builds one crate pile twice, with an engine reset before
 * each run, and compares the final poses bit by bit. The debug drawing test depends on call order,
 * since a ray is drawn for the frame in which it was cast.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneFile.h"

using namespace engine;
using namespace physics_test;

namespace {

// A course piece, a racer with a hanging body, a pickup and a crate, as a designer would save it.
const char* COURSE = R"({"objects": [
  {"id": "ground", "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "m_size": [50, 1, 50]}]},
  {"id": "ramp", "name": "Ramp", "layer": "Ground", "position": [10, 0, 0],
   "components": [{"type": "MeshCollider", "m_vertices": [[-2, 1, -2], [2, 1, -2], [2, 1, 2], [-2, 1, 2]],
                   "m_triangles": [0, 1, 2, 0, 2, 3]}]},
  {"id": "racer", "name": "Racer", "layer": "Racer", "position": [0, 3, 0],
   "components": [{"type": "Rigidbody", "id": "rb", "m_mass": 4, "m_isKinematic": true, "m_freezeRotationY": true},
                  {"type": "CapsuleCollider", "m_radius": 0.5, "m_height": 3, "m_direction": 2}],
   "children": [{"id": "body", "name": "Body", "layer": "Ragdoll", "position": [0, -1, 0],
     "components": [{"type": "SphereCollider", "m_radius": 0.4},
                    {"type": "Rigidbody", "m_drag": 0.5, "m_automaticCenterOfMass": false, "m_centerOfMass": [0, 0.2, 0]},
                    {"type": "FixedJoint", "m_connectedBody": "@rb", "m_breakForce": 1000}]}]},
  {"id": "pickup", "name": "Pickup", "layer": "Pickup", "position": [3, 1, 0],
   "components": [{"type": "BoxCollider", "m_isTrigger": true, "m_center": [0, 0.5, 0]}]}
]})";

// Flattens the six crates into 42 floats, seven each for position and rotation. The fixed name
// order makes two snapshots comparable index by index. All six crates must exist, because the
// result of Find is used unchecked.
std::vector<float> Snapshot() {
    std::vector<float> out;
    for (const char* name : {"Crate0", "Crate1", "Crate2", "Crate3", "Crate4", "Crate5"}) {
        GameObject* go = GameObject::Find(name);
        const Vector3 p = go->GetTransform()->Position();
        const Quaternion q = go->GetTransform()->Rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

}  // namespace

using PhysicsSceneFiles = PhysicsTest;

TEST_F(PhysicsSceneFiles, DesignerFieldsLoadIntoTheWorld) {
    auto course = Template::FromJson(nlohmann::json::parse(COURSE), "course");
    // A scene document: the template's objects are the roots.
    for (const auto& object : course->Document()["objects"]) {
        // Each root goes into a one-object document of its own. The joint's "@rb" reference still
        // resolves, because the racer's Rigidbody and the body that names it are in the same root
        // object.
        nlohmann::json single = {{"objects", nlohmann::json::array({object})}};
        Instantiate(*Template::FromJson(single, "piece"));
    }
    GameObject* racer = GameObject::Find("Racer");
    ASSERT_NE(racer, nullptr);
    auto* rb = racer->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->Mass(), 4.0f);
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_TRUE(rb->FreezeRotationY());
    auto* capsule = racer->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_EQ(capsule->AttachedRigidbody(), rb);
    GameObject* body = racer->GetTransform()->Find("Body")->GetGameObject();
    auto* bodyRb = body->GetComponent<Rigidbody>();
    EXPECT_EQ(body->GetComponent<SphereCollider>()->AttachedRigidbody(), bodyRb)
        << "the nearest body owns it";
    EXPECT_NEAR(bodyRb->CenterOfMass().y, 0.2f, 1e-5f);
    EXPECT_EQ(body->GetComponent<FixedJoint>()->ConnectedBody(), rb);

    RaycastHit hit;
    // The ramp's flat mesh lies at y = 1 while the ground's top is at y = 0 and also spans x = 10,
    // so a mesh that failed to load would let the ray through to "Ground". The ray comes down on
    // the diagonal shared by the two triangles, so a gap along that edge would show as well.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, Vec::Down, hit, Physics::INFINITE_DISTANCE,
                                 LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Ramp");
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
    // Collide is needed because the pickup is a trigger. Its top is at 1 + 0.5 + 0.5 = 2: object
    // height, centre offset and half of the unit size it has without an m_size.
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vec::Down, hit, 10.0f, LayerMask::ALL,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Pickup");
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-5f) << "centre and size from the file";

    // One second of simulation. The body starts at 3 - 1 = 2 in the world and must still be there,
    // so a joint that did not hold would let it drop well past the tolerance.
    Steps(50);
    EXPECT_TRUE(body->GetComponent<FixedJoint>()->IsHolding());
    EXPECT_NEAR(body->GetTransform()->Position().y, 2.0f, 0.05f)
        << "hangs from the kinematic racer";
}

TEST_F(PhysicsSceneFiles, BrokenMeshListsAreReportedWithTheObject) {
    LogCapture log;
    // Seven indices hold one case of each kind: 0, 1, 2 is a good triangle, 0, 2, 9 names a vertex
    // past the last index of 2, and the trailing 1 makes the length no multiple of 3.
    auto piece =
        Template::FromJson(nlohmann::json::parse(R"({"objects": [{"name": "Ledge", "components": [
        {"type": "MeshCollider", "m_vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "m_triangles": [0, 1, 2, 0, 2, 9, 1]}]}]})"),
                           "ledge");
    Instantiate(*piece);
    EXPECT_TRUE(log.Contains("names a vertex beyond the 3 vertices", LogLevel::Error));
    EXPECT_TRUE(log.Contains("not a multiple of 3", LogLevel::Error));
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries()[0].context, "Ledge");
    // The point (0.2, 0.2) is inside the good triangle, whose sloping edge runs along x + z = 1.
    EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.2f}, Vec::Down, 5.0f)) << "the good triangle is kept";
}

TEST_F(PhysicsSceneFiles, CopiesOfBodiesAndJointsSurviveTheRoundTrip) {
    GameObject* anchor = Box("Anchor", {0, 5, 0}, 1.0f, 1.0f);
    anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* limb = Box("Limb", {0, 3, 0}, 1.0f, 2.0f);
    // No break force is set, so the joint keeps its default limit. The anchor is outside the
    // object being copied, so the copy's joint must refer to the same anchor and not to a
    // duplicate.
    limb->AddComponent<FixedJoint>()->SetConnectedBody(anchor->GetComponent<Rigidbody>());
    GameObject* copy = Instantiate(limb, Vector3(5, 3, 0), Quat::Identity());
    auto* joint = copy->GetComponent<FixedJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->BreakForce(), FixedJoint::UNBREAKABLE)
        << "the unbreakable limit is kept through data";
    EXPECT_EQ(joint->ConnectedBody(), anchor->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody>()->Mass(), 2.0f);
}

using PhysicsDeterminism = PhysicsTest;

TEST_F(PhysicsDeterminism, TheSameSceneRunsTheSameTwice) {
    auto run = [this] {
        // Both runs have to begin from a fresh engine; otherwise the second would start with the
        // first run's crates still in the world.
        Engine::Get().Reset();
        Ground();
        // Positions and masses vary with the index so that the crates land off centre on each
        // other and tumble. Crate 3, for example, starts at (0.6, 4.6, 0) with mass 4.
        for (int i = 0; i < 6; ++i)
            Box(("Crate" + std::to_string(i)).c_str(),
                {float(i % 2) * 0.6f, 1.0f + 1.2f * float(i), 0.3f * float(i % 3)}, 1.0f,
                1.0f + float(i));
        Steps(150);
        return Snapshot();
    };
    const std::vector<float> a = run();
    const std::vector<float> b = run();
    ASSERT_EQ(a.size(), b.size());
    // A byte comparison allows no tolerance at all: even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

using PhysicsDebugDrawing = PhysicsTest;

TEST_F(PhysicsDebugDrawing, CollidersAndRaysAreDrawnOnlyWhileSwitchedOn) {
    Ground();
    Physics::Raycast({0, 5, 0}, Vec::Down);
    Steps(1);
    EXPECT_TRUE(Physics::DebugLines().empty());
    Physics::SetDebugDraw(true);
    Physics::Raycast({0, 5, 0}, Vec::Down);
    Steps(1);
    const auto& lines = Physics::DebugLines();
    // The crossing from off to on must not bring back the earlier ray, so one ray is expected, not
    // two. It comes after the box edges, which is why back() below reads the ray.
    EXPECT_EQ(lines.size(), 12u + 1u) << "a box's twelve edges and one ray";
    EXPECT_FLOAT_EQ(lines.back().to.y, 0.0f) << "the ray ends at its hit";
    Steps(1);
    EXPECT_EQ(Physics::DebugLines().size(), 12u)
        << "rays are drawn for the frame they were cast in";
    Physics::SetDebugDraw(false);
}
