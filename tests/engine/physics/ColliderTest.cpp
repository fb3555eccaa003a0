/*
 * Checks which contact messages colliders send, on which step and to which objects, and that the
 * physics world keeps up with objects that are moved, switched off or destroyed. Most tests attach
 * ContactLog components, advance the simulation a known number of steps and then count the logged
 * entries by kind. Enter, stay and exit have to come in that order, with one enter and one exit
 * for a visit and a stay for each full step between them. The last two tests use downward rays
 * instead to find out where the colliders really are.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using namespace physics_test;

using ColliderTriggers = PhysicsTest;

TEST_F(ColliderTriggers, FallingBoxEntersAndExitsOnTheStepsItCrossesTheFaces) {
    // The trigger spans y in [-1, 1]; the box (half size 0.25) falls through it from y = 3.
    GameObject* zone = Box("Zone", {0, 0, 0}, 1.0f);
    zone->GetComponent<BoxCollider>()->SetSize({4, 2, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* box = Box("Box", {0.5f, 3, 0}, 0.5f, 1.0f);
    auto* boxLog = box->AddComponent<ContactLog>();

    uint64_t firstInside = 0, firstOutsideAgain = 0;
    // The loop works out from the box's position alone when it should be inside, so the logged
    // steps are compared with something other than the physics' own events.
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        const float y = box->GetTransform()->Position().y;
        // The box overlaps the trigger while its underside is below 1 and its top above -1, which
        // means while y is between -1.25 and 1.25.
        const bool inside = y - 0.25f < 1.0f && y + 0.25f > -1.0f;
        const uint64_t step = Engine::Get().FixedStepCount();
        // Zero stands for not seen yet, so each of the two steps is recorded once.
        if (inside && firstInside == 0)
            firstInside = step;
        if (!inside && firstInside != 0 && firstOutsideAgain == 0)
            firstOutsideAgain = step;
    }
    ASSERT_NE(firstInside, 0u);
    ASSERT_NE(firstOutsideAgain, 0u);
    // Both the trigger and the box falling through it get the same messages on the same steps.
    for (ContactLog* log : {zoneLog, boxLog}) {
        SCOPED_TRACE(log->GetGameObject()->Name());
        auto enters = log->Of("TriggerEnter");
        auto exits = log->Of("TriggerExit");
        auto stays = log->Of("TriggerStay");
        ASSERT_EQ(enters.size(), 1u);
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(enters[0].step, firstInside);
        EXPECT_EQ(exits[0].step, firstOutsideAgain);
        // The enter step and the exit step send no stay. With an enter on step 40 and an exit on
        // step 50, the stays are steps 41 to 49, which is 50 - 40 - 1 = 9.
        ASSERT_EQ(stays.size(), firstOutsideAgain - firstInside - 1)
            << "stay every step in between";
        for (size_t i = 0; i < stays.size(); ++i)
            EXPECT_EQ(stays[i].step, firstInside + 1 + i);
    }
    EXPECT_EQ(zoneLog->entries[0].other, "Box");
    EXPECT_EQ(boxLog->entries[0].other, "Zone");
}

TEST_F(ColliderTriggers, ChildFootContactReachesTheRacerRoot) {
    // A racer-like compound: the root carries the body, a child foot sits on the "Feet" layer.
    GameObject* racer = GameObject::Create("Racer");
    racer->SetLayer(Layer("Racer"));
    racer->GetTransform()->SetPosition({0, 5, 0});
    racer->AddComponent<BoxCollider>()->SetSize({1, 1, 2});
    auto* body = racer->AddComponent<Rigidbody>();
    // Without gravity the racer keeps its height, and with it the foot stays level with the
    // pickup.
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    auto* rootLog = racer->AddComponent<ContactLog>();
    GameObject* foot = GameObject::Create("Foot", racer->GetTransform());
    foot->SetLayer(Layer("Feet"));
    // Four below the root at y 5 puts the foot at y 1, the pickup's height. The root's own box
    // ends at y 4.5, well clear of the pickup's top at 1.5.
    foot->GetTransform()->SetLocalPosition({0, -4, 0});
    foot->AddComponent<SphereCollider>()->SetRadius(0.3f);
    auto* footLog = foot->AddComponent<ContactLog>();

    // A pickup that only the foot reaches.
    GameObject* pickup = Box("Pickup", {3, 1, 0}, 1.0f, 0.0f, Layer("Pickup"));
    pickup->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* pickupLog = pickup->AddComponent<ContactLog>();

    // The foot has no body of its own, so its collider belongs to the one on the root.
    EXPECT_EQ(foot->GetComponent<SphereCollider>()->AttachedRigidbody(), body);
    // At this speed 20 steps cover exactly 3 units, which brings the foot from x 0 to the middle
    // of the pickup.
    body->SetVelocity({3.0f / (20 * STEP), 0, 0});
    Steps(20);
    ASSERT_EQ(rootLog->Of("TriggerEnter").size(), 1u);
    EXPECT_EQ(rootLog->Of("TriggerEnter")[0].other, "Pickup");
    EXPECT_EQ(footLog->Of("TriggerEnter").size(), 1u) << "the foot's own object hears it too";
    ASSERT_EQ(pickupLog->Of("TriggerEnter").size(), 1u);
    // The pickup is told about the object that holds the collider, not about the root that holds
    // the body, so it can react to the layer of the foot.
    EXPECT_EQ(pickupLog->Of("TriggerEnter")[0].other, "Foot");
    EXPECT_EQ(pickupLog->Of("TriggerEnter")[0].otherLayer, Layer("Feet"));
    EXPECT_NEAR(foot->GetTransform()->Position().x, 3.0f, 1e-3f) << "the child moved with its body";
    // Another 3 units take the foot to x 6, past the pickup's far face at 3.5.
    Steps(20);
    EXPECT_EQ(rootLog->Of("TriggerExit").size(), 1u);
}

TEST_F(ColliderTriggers, DisabledSwitchedOffAndDestroyedCollidersLeaveWithAnExit) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing and get the
        // box as an argument.
        void (*leave)(GameObject* box);
        int stepsUntilExit;  // 0: reported at once (a destruction: in the frame it happens)
    };
    const Case cases[] = {
        {"collider disabled",
         [](GameObject* b) { b->GetComponent<BoxCollider>()->SetEnabled(false); }, 0},
        {"object switched off", [](GameObject* b) { b->SetActive(false); }, 0},
        {"body switched off",
         [](GameObject* b) { b->GetComponent<Rigidbody>()->SetEnabled(false); }, 0},
        {"object destroyed now", [](GameObject* b) { Engine::DestroyImmediate(b); }, 0},
        {"object destroyed at the frame's end", [](GameObject* b) { Engine::Destroy(b); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        GameObject* zone = Box("Zone", {0, 0, 0}, 4.0f);
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        GameObject* box = Box("Box", {0, 0, 0}, 1.0f, 1.0f);
        // Without gravity the box stays in the middle of the zone, so what the case does to it is
        // the one reason for an exit.
        box->GetComponent<Rigidbody>()->SetUseGravity(false);
        // The first step sends the enter and the second the single stay that is counted at the
        // end.
        Steps(2);
        ASSERT_EQ(zoneLog->Of("TriggerEnter").size(), 1u);
        // Taken before the case runs, because an immediate destruction leaves the box pointer
        // dangling. The handle still tells whether the object exists. It also does so in the cases
        // that merely disable something, and these get the zero-length tick as well.
        const ObjectHandle handle = box->Handle();
        c.leave(box);
        if (c.stepsUntilExit == 0) {
            // A deferred destruction happens at the end of a frame without a physics step.
            if (Object::Resolve(handle))
                Engine::Get().Tick(0.0f);
        } else {
            Steps(c.stepsUntilExit);
        }
        ASSERT_EQ(zoneLog->Of("TriggerExit").size(), 1u);
        EXPECT_EQ(zoneLog->Of("TriggerExit")[0].other, "Box");
        // Further steps must neither repeat the exit nor add stays for a collider that has already
        // left.
        Steps(3);
        EXPECT_EQ(zoneLog->Of("TriggerExit").size(), 1u) << "one exit only";
        EXPECT_EQ(zoneLog->Of("TriggerStay").size(), 1u);
    }
}

TEST_F(ColliderTriggers, TheSwitchedOffSideHearsItsExitsToo) {
    // What a component set on entering (a racer held by a zone, pressed by a hazard) is undone
    // when its own object is switched off inside: both sides hear the exit, at once.
    struct Case {
        const char* name;
        void (*leave)(GameObject* racer);
    };
    const Case cases[] = {
        {"object switched off", [](GameObject* r) { r->SetActive(false); }},
        {"parent switched off",
         [](GameObject* r) { r->GetTransform()->Parent()->GetGameObject()->SetActive(false); }},
        {"collider disabled",
         [](GameObject* r) { r->GetComponent<BoxCollider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        GameObject* zone = Box("Zone", {0, 0, 0}, 4.0f);
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* zoneLog = zone->AddComponent<ContactLog>();
        // The block's top is at y -0.5 and the racer's underside at -0.55, so the two overlap by
        // 0.05 and touch from the first step. The racer is in a trigger contact and a collision at
        // the same time.
        GameObject* block = Box("Block", {0, -1.0f, 0}, 1.0f);
        auto* blockLog = block->AddComponent<ContactLog>();
        // An empty parent for the racer, needed by the case that switches off the parent and not
        // the racer itself.
        GameObject* holder = GameObject::Create("Holder");
        GameObject* racer = Box("Racer", {0, -0.05f, 0}, 1.0f, 1.0f);
        racer->GetTransform()->SetParent(holder->GetTransform());
        racer->GetComponent<Rigidbody>()->SetUseGravity(false);
        auto* racerLog = racer->AddComponent<ContactLog>();
        Steps(2);
        ASSERT_EQ(racerLog->Of("TriggerEnter").size(), 1u);
        ASSERT_EQ(racerLog->Of("CollisionEnter").size(), 1u);
        c.leave(racer);
        // No step has run since the racer left, so these exits have to be sent during the call
        // that switched it off.
        EXPECT_EQ(zoneLog->Of("TriggerExit").size(), 1u);
        EXPECT_EQ(racerLog->Of("TriggerExit").size(), 1u) << "the switched-off side";
        EXPECT_EQ(racerLog->Of("CollisionExit").size(), 1u) << "the switched-off side";
        EXPECT_EQ(blockLog->Of("CollisionExit").size(), 1u);
        Steps(3);
        EXPECT_EQ(racerLog->Of("TriggerExit").size(), 1u) << "one exit only";
        EXPECT_EQ(zoneLog->Of("TriggerExit").size(), 1u) << "one exit only";
        // The one stay comes from the second of the two steps before the racer left.
        EXPECT_EQ(racerLog->Of("TriggerStay").size(), 1u)
            << "nothing reaches a switched-off collider";
    }
}

TEST_F(ColliderTriggers, ReEnabledColliderEntersAgain) {
    GameObject* zone = Box("Zone", {0, 0, 0}, 4.0f);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* box = Box("Box", {0, 0, 0}, 1.0f, 1.0f);
    box->GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(1);
    // The object is off for a whole step and then on again in the same place, so the second enter
    // comes from the enabling and not from any movement.
    box->SetActive(false);
    Steps(1);
    box->SetActive(true);
    Steps(1);
    EXPECT_EQ(log->Of("TriggerEnter").size(), 2u);
    EXPECT_EQ(log->Of("TriggerExit").size(), 1u);
}

TEST_F(ColliderTriggers, MovedWindBoxLeavesAtOnce) {
    // The fan's way of taking its wind away: the box's centre jumps out of reach.
    GameObject* fan = Box("Fan", {0, 0, 0}, 4.0f);
    auto* wind = fan->GetComponent<BoxCollider>();
    wind->SetIsTrigger(true);
    GameObject* racer = Box("Racer", {0, 0, 0}, 1.0f, 1.0f);
    racer->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* log = racer->AddComponent<ContactLog>();
    Steps(3);
    // The fan object does not move. Only the collider's offset changes, and this has to reach the
    // physics world before the next step for the exit to come in time.
    wind->SetCenter(wind->Center() + Vector3(0, 10000, 0));
    Steps(1);
    EXPECT_EQ(log->Of("TriggerExit").size(), 1u);
    wind->SetCenter(Vector3(0.0f));
    Steps(1);
    // With the centre back at the origin the racer is inside again, and this second enter adds to
    // the one from the start.
    EXPECT_EQ(log->Of("TriggerEnter").size(), 2u);
}

using ColliderCollisions = PhysicsTest;

TEST_F(ColliderCollisions, ObstacleContactReportsLayerContactsAndExit) {
    Ground();
    GameObject* racer = Box("Racer", {0, 0.5f, 0}, 1.0f, 1.0f, Layer("Racer"));
    // Keeps the racer upright when the hazard pushes it from the side.
    racer->GetComponent<Rigidbody>()->SetFreezeRotation(true);
    auto* log = racer->AddComponent<ContactLog>();
    // A kinematic hazard on "MovingObstacle" sweeps in from the side and leaves again.
    GameObject* hazard = Box("Hazard", {-3, 0.5f, 0}, 1.0f, 1.0f, Layer("MovingObstacle"));
    hazard->GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto* hazardLog = hazard->AddComponent<ContactLog>();
    Steps(5);
    // The hazard moves 2.5 units in small steps, from x -3 to -0.5. Its leading face starts at
    // -2.5 and reaches the racer's side at -0.5 after about 20 of them, so the contact begins
    // while it is moving.
    for (int i = 0; i < 25; ++i) {
        hazard->GetTransform()->Translate({0.1f, 0, 0});
        Steps(1);
    }
    std::vector<ContactLog::Entry> hits;
    // The racer also stands on the ground, so the entries have to be filtered by name.
    for (const ContactLog::Entry& e : log->Of("CollisionEnter"))
        if (e.other == "Hazard")
            hits.push_back(e);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].otherLayer, Layer("MovingObstacle"));
    EXPECT_GT(hits[0].contacts, 0u);
    EXPECT_LT(hits[0].relativeVelocity.x, -1.0f) << "the hazard came at the racer from -x";
    ASSERT_FALSE(hazardLog->Of("CollisionEnter").empty());
    // Each side gets its own velocity minus the other's. The hazard moves towards +x, so the racer
    // reads a negative x and the hazard a positive one.
    EXPECT_GT(hazardLog->Of("CollisionEnter")[0].relativeVelocity.x, 1.0f);
    hazard->GetTransform()->SetPosition({-20, 0.5f, 0});
    Steps(2);
    // The comparison adds 1 for an exit that names the hazard and 0 for any other.
    int exits = 0;
    for (const ContactLog::Entry& e : log->Of("CollisionExit"))
        exits += e.other == "Hazard";
    EXPECT_EQ(exits, 1);
}

TEST_F(ColliderCollisions, EmptyMeshIsLeftOutWithAMessage) {
    LogCapture log;
    GameObject* go = GameObject::Create("Post");
    go->AddComponent<CapsuleCollider>();
    // This collider never gets a mesh, and the error is expected on adding it, before any step has
    // run.
    GameObject::Create("Course")->AddComponent<MeshCollider>();
    EXPECT_TRUE(log.Contains("no usable shape", LogLevel::Error));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec::Down, hit));
    // The collider without a shape must not keep the others out of the physics world, so the ray
    // still finds the post.
    EXPECT_EQ(hit.collider->GetGameObject(), go);
    // A capsule with default sizes at the origin has its top at y 1.
    EXPECT_FLOAT_EQ(hit.point.y, 1.0f);
}

using ColliderPushes = PhysicsTest;

TEST_F(ColliderPushes, CollidersAndBodiesComingAndGoingBetweenStepsAreAllPushed) {
    // Static posts at x = 0, 5 and 10; between steps one goes and another comes (as many as
    // before), then a crate on a body comes; what is left is moved, and each must be where a
    // ray looks for it.
    const int ground = Layer("Ground");
    // Casts a ray straight down at each x on the ground layer only, where a null name means that
    // nothing may be there. A failed ASSERT returns from this lambda, not from the whole test.
    auto expectAt = [&](std::initializer_list<std::pair<float, const char*>> looks) {
        for (const auto& [x, name] : looks) {
            SCOPED_TRACE(x);
            RaycastHit hit;
            const bool found =
                Physics::Raycast({x, 10, 0}, Vec::Down, hit, 100.0f, 1u << uint32_t(ground));
            ASSERT_EQ(found, name != nullptr);
            if (found) {
                EXPECT_EQ(hit.collider->GetGameObject()->Name(), name);
            }
        }
    };
    GameObject* a = Box("A", {0, 0, 0}, 1, 0, ground);
    GameObject* b = Box("B", {5, 0, 0}, 1, 0, ground);
    Box("C", {10, 0, 0}, 1, 0, ground);
    Steps(1);
    // One post goes and one comes before the next step, so the number of colliders is 3 both
    // times. Noticing the change by the count alone would miss it, and the moves below would go to
    // the wrong posts.
    Engine::DestroyImmediate(b);
    GameObject* d = Box("D", {15, 0, 0}, 1, 0, ground);
    Steps(1);
    a->GetTransform()->SetPosition({20, 0, 0});
    d->GetTransform()->SetPosition({25, 0, 0});
    Steps(1);
    // The old places at 0, 5 and 15 have to be empty too, while C, which was not touched, stays at
    // 10.
    expectAt({{0, nullptr}, {5, nullptr}, {10, "C"}, {15, nullptr}, {20, "A"}, {25, "D"}});

    GameObject* crate = Box("Crate", {30, 0, 0}, 1, 1.0f, ground);
    crate->GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(1);
    // The crate has been through one step where it was created, so this checks that moving the
    // transform of a body already in the world takes the collider along.
    crate->GetTransform()->SetPosition({35, 0, 0});
    Steps(1);
    expectAt({{30, nullptr}, {35, "Crate"}});
}
