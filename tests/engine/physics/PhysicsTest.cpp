/*
 * Tests raycasts and layer rules against small scenes of boxes and a sphere. The raycast tests
 * place objects at known heights, cast straight down and compare the hit with sums worked out by
 * hand, varying the mask, trigger setting and distance. The layer tests change which layer pairs
 * collide, run steps and see whether a box rests on the ground or falls through. Transforms
 * written by code reach queries through a physics step or an explicit sync.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using namespace physics_test;

using PhysicsRaycast = PhysicsTest;

TEST_F(PhysicsRaycast, StraightDownSkipsABoxOnAnotherLayerAndHitsGround) {
    GameObject* ground = Ground();
    GameObject* crate = Box("Crate", {0, 3, 0}, 1.0f, 0.0f, Layer("MovingObstacle"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec::Down, hit, Physics::INFINITE_DISTANCE,
                                 LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(hit.collider->GetGameObject(), ground);
    EXPECT_EQ(hit.transform, ground->GetTransform());
    // The ground has a collider but no Rigidbody, so a hit on it reports no body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FLOAT_EQ(hit.point.y, 0.0f);
    EXPECT_FLOAT_EQ(hit.distance, 10.0f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);

    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec::Down, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), crate) << "the default mask sees the crate first";
    // The ground is exactly 10 below the origin of the ray, so a reach of 9.5 stops short of it.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vec::Down, 9.5f, LayerMask::GetMask({"Ground"})));
    // The ground is 200 wide and centred on the origin, so it ends at z = 100. The x of 50 is
    // still within it; z = 500 is what misses.
    EXPECT_FALSE(Physics::Raycast({50, 10, 500}, Vec::Down, Physics::INFINITE_DISTANCE,
                                  LayerMask::GetMask({"Ground"})))
        << "beyond the ground's edge";
}

TEST_F(PhysicsRaycast, TriggersOnlyWhenAskedAndIgnoreRaycastLayerSkippedByDefault) {
    Ground();
    GameObject* zone = Box("Zone", {0, 2, 0}, 2.0f);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* hidden =
        Box("Hidden", {0, 5, 0}, 1.0f, 0.0f, Layers::NameToLayer("Ignore Raycast"));
    RaycastHit hit;
    // Going down, the ray meets Hidden at 5.5, Zone at 3 and the ground at 0. The defaults pass
    // the first by layer and the second as a trigger; the casts below lift one of these exclusions
    // at a time.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec::Down, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Ground");
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec::Down, hit, 100.0f,
                                 Physics::DEFAULT_RAYCAST_LAYERS,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->GetGameObject(), zone);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec::Down, hit, 100.0f, LayerMask::ALL));
    EXPECT_EQ(hit.collider->GetGameObject(), hidden);
}

TEST_F(PhysicsRaycast, SeesTransformsWrittenByCodeAfterTheNextStepOrASync) {
    GameObject* ground = Ground();
    ground->GetTransform()->SetPosition({0, 4.5f, 0});
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({0, 10, 0}, Vec::Down, hit, 100.0f, LayerMask::GetMask({"Ground"})));
    // The collider was added with the ground at -0.5, which puts its top at 0. After the sync it
    // is 4.5 + 0.5 = 5, and after the later move and step 1.5 + 0.5 = 2.
    EXPECT_FLOAT_EQ(hit.point.y, 0.0f) << "the world is as the last step left it";
    Physics::SyncTransforms();
    ASSERT_TRUE(
        Physics::Raycast({0, 10, 0}, Vec::Down, hit, 100.0f, LayerMask::GetMask({"Ground"})));
    EXPECT_FLOAT_EQ(hit.point.y, 5.0f);
    ground->GetTransform()->SetPosition({0, 1.5f, 0});
    Steps(1);
    ASSERT_TRUE(
        Physics::Raycast({0, 10, 0}, Vec::Down, hit, 100.0f, LayerMask::GetMask({"Ground"})));
    EXPECT_FLOAT_EQ(hit.point.y, 2.0f);
}

TEST_F(PhysicsRaycast, ScaleAndCentreShapeTheCollider) {
    GameObject* go = GameObject::Create("Ball");
    go->GetTransform()->SetPosition({0, 2, 0});
    go->GetTransform()->SetLocalScale({3, 1, 1});
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetCenter({0, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec::Down, hit));
    // Object height 2, plus the centre offset 1 under a y scale of 1, plus the radius 0.5 * 3 =
    // 1.5, gives 4.5. The x scale sets the radius even in the vertical direction, so the shape
    // stays a sphere.
    EXPECT_NEAR(hit.point.y, 2 + 1 + 1.5f, 1e-5f) << "radius grows with the largest scale axis";
}

using PhysicsLayers = PhysicsTest;

TEST_F(PhysicsLayers, MatrixLetsBoxesThroughTheGround) {
    Ground();
    Physics::IgnoreLayerCollision(Layer("Ragdoll"), Layer("Ground"));
    // The pair is read in the opposite order from the one it was set in, since a rule must hold
    // both ways round.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("Ground"), Layer("Ragdoll")));
    GameObject* limb = Box("Limb", {-2, 1, 0}, 1.0f, 1.0f, Layer("Ragdoll"));
    GameObject* crate = Box("Crate", {2, 1, 0}, 1.0f, 1.0f, Layer("Default"));
    Steps(100);
    // Two seconds pass. The limb drops through the ground, while the crate, on a layer the rule
    // does not name, rests with its centre half its size above the surface.
    EXPECT_LT(limb->GetTransform()->Position().y, -5.0f);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.02f);
    Physics::SetLayerCollision(Layer("Ragdoll"), Layer("Ground"), true);
    EXPECT_TRUE(Physics::LayersCollide(Layer("Ground"), Layer("Ragdoll")));
}

TEST_F(PhysicsLayers, BadLayerNumbersAreRefusedWithAMessage) {
    LogCapture log;
    Physics::SetLayerCollision(40, 1, false);
    EXPECT_TRUE(log.Contains("layers are 0 to 31", LogLevel::Error));
    // A negative number is answered with false rather than used to look up the matrix.
    EXPECT_FALSE(Physics::LayersCollide(-1, 3));
}

TEST_F(PhysicsLayers, MovingAnObjectToAnotherLayerChangesWhatItHits) {
    Ground();
    GameObject* crate = Box("Crate", {0, 1, 0}, 1.0f, 1.0f, Layer("Default"));
    Physics::IgnoreLayerCollision(Layer("Ragdoll"), Layer("Ground"));
    Steps(30);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.02f);
    // The crate is already resting on the ground, so the new layer has to take effect on an
    // existing contact and not just on later ones.
    crate->SetLayer(Layer("Ragdoll"));
    Steps(60);
    EXPECT_LT(crate->GetTransform()->Position().y, -2.0f);
}
