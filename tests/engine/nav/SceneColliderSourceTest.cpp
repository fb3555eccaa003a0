/*
 * Checks which colliders in a scene turn into navigation geometry and how large they come out. The
 * first test sets up one obstacle at a time on a common floor, collects and bakes the scene, and
 * reads from the path's shape whether the obstacle counted. The second skips the collecting and
 * the layer masks, passes single colliders straight to AddCollider, and compares the bounds of the
 * triangles with sizes worked out by hand from a turned and unevenly scaled parent.
 */
#include <functional>

#include "EngineFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/SceneColliderSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

const int GROUND = Layers::NameToLayer("Ground");
// A mask has one bit per layer, with the layer's number as the bit position.
const uint32_t GROUND_MASK = 1u << GROUND;
// Bit 0, for layer 0, which the cases use as a layer other than the ground.
const uint32_t DEFAULT_MASK = 1u;

// The collider is 1 thick and centred at y -0.5, which puts the walking surface at y 0, over x 0
// to 100 and z -50 to 50.
GameObject* FloorObject() {
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(GROUND);
    floor->GetTransform()->SetPosition({50, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    return floor;
}

// Something standing in the middle of the floor, about 20 units across and 30 tall.
GameObject* Obstacle(int layer) {
    GameObject* go = GameObject::Create("Obstacle");
    go->SetLayer(layer);
    // A height of 15 is half of the 30 unit tall boxes, so these stand exactly on the floor.
    go->GetTransform()->SetPosition({50, 15, 0});
    return go;
}

// Starts inside out, with min above max, so the first vertex replaces both. Geometry without
// vertices leaves it that way.
struct Bounds {
    Vector3 min{1e9f}, max{-1e9f};
};
Bounds BoundsOf(const NavMeshGeometry& g) {
    Bounds b;
    for (const Vector3& v : g.vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class SceneColliderSourceTest : public EngineTest {};

}  // namespace

TEST_F(SceneColliderSourceTest, WhichCollidersShapeTheMesh) {
    struct Case {
        const char* what;
        // Kept as a function because the objects may be created only after the engine reset in the
        // loop, which would otherwise remove them.
        std::function<void()> build;
        uint32_t obstacleMask;
        bool goesAround;
    };
    auto box = [](int layer) { return Obstacle(layer)->AddComponent<BoxCollider>(); };
    const Case cases[] = {
        {"nothing on the floor", [] {}, 0, false},
        {"box on the walkable layer",
         [&] {
             box(GROUND)->SetSize({20, 30, 20});
         },
         0, true},
        {"box on another layer",
         [&] {
             // Layer 0 is in neither mask here, so the box is ignored. The next case has the same
             // box and changes only the obstacle mask.
             box(0)->SetSize({20, 30, 20});
         },
         0, false},
        {"box on an obstacle layer",
         [&] {
             box(0)->SetSize({20, 30, 20});
         },
         DEFAULT_MASK, true},
        {"trigger",
         [&] {
             auto* c = box(GROUND);
             c->SetSize({20, 30, 20});
             c->SetIsTrigger(true);
         },
         0, false},
        {"collider of a moving body",
         [&] {
             auto* c = box(GROUND);
             c->SetSize({20, 30, 20});
             // A body left at its defaults is moved by the physics, so its collider is no fixed
             // part of the ground and is left out.
             c->GetGameObject()->AddComponent<Rigidbody>();
         },
         0, false},
        {"collider of a kinematic body under it",
         [&] {
             GameObject* body = GameObject::Create("Body");
             body->AddComponent<Rigidbody>()->SetIsKinematic(true);
             auto* c = box(GROUND);
             c->SetSize({20, 30, 20});
             // The body sits on the parent and the collider on the child, so the source has to
             // find the body up the hierarchy. Being kinematic, it does not exclude the collider.
             c->GetTransform()->SetParent(body->GetTransform());
         },
         0, true},
        {"switched-off object",
         [&] {
             auto* c = box(GROUND);
             c->SetSize({20, 30, 20});
             c->GetGameObject()->SetActive(false);
         },
         0, false},
        {"disabled collider",
         [&] {
             auto* c = box(GROUND);
             c->SetSize({20, 30, 20});
             c->SetEnabled(false);
         },
         0, false},
        {"sphere", [] { Obstacle(GROUND)->AddComponent<SphereCollider>()->SetRadius(12); }, 0,
         true},
        {"capsule lying across the way",
         [] {
             auto* c = Obstacle(GROUND)->AddComponent<CapsuleCollider>();
             c->SetRadius(8);
             c->SetHeight(40);
             // Direction 2 lays the capsule along z, where its height of 40 reaches from -20 to
             // 20, square across the path. With radius 8 around y 15 its underside hangs at y 7,
             // and it must block the way all the same.
             c->SetDirection(2);
         },
         0, true},
    };
    for (const Case& c : cases) {
        // Removes the previous case's objects, so it has to come before the floor is built again.
        Engine::Get().Reset();
        FloorObject();
        c.build();
        NavMeshGeometry g;
        SceneColliderSource(GROUND_MASK, c.obstacleMask).CollectGeometry(g);
        auto mesh = NavMeshData::Bake(g, NavMeshBuildSettings{});
        ASSERT_NE(mesh, nullptr) << c.what;
        NavMeshPath path;
        ASSERT_TRUE(mesh->CalculatePath({10, 0, 0}, {90, 0, 0}, NavMesh::AllAreas, path)) << c.what;
        // Two corners mean a straight walk through the middle, so any more show that the obstacle
        // shaped the mesh.
        EXPECT_EQ(path.corners.size() > 2, c.goesAround) << c.what;
        EXPECT_NEAR(path.corners.front().y, 0.0f, 0.6f) << c.what << ": on top of the floor";
    }
}

TEST_F(SceneColliderSourceTest, ShapesAreSizedAsThePhysicsSizesThem) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({100, 0, 0});
    parent->GetTransform()->SetEulerAngles({0, 90, 0});  // +X turns to -Z
    // Three different factors make it visible which axis each shape takes its scale from.
    parent->GetTransform()->SetLocalScale({2, 3, 4});
    GameObject* child = GameObject::Create("Shape", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({0, 0, 0});
    child->SetLayer(GROUND);

    auto* box = child->AddComponent<BoxCollider>();
    box->SetSize({1, 2, 3});
    box->SetCenter({1, 0, 0});  // 2 units along the parent's x, which points along -Z
    NavMeshGeometry g;
    // AddCollider converts just the collider it is given, so the shapes can be added to the same
    // object one after another without disturbing the bounds.
    SceneColliderSource::AddCollider(*box, NavMeshGeometry::WALKABLE, g);
    Bounds b = BoundsOf(g);
    // Size scaled (2, 6, 12); the local x extent (2) runs along world z, local z (12) along x.
    ExpectNear(b.min, {100 - 6, -3, -2 - 1}, "box min");
    ExpectNear(b.max, {100 + 6, 3, -2 + 1}, "box max");

    auto* sphere = child->AddComponent<SphereCollider>();
    sphere->SetRadius(1);
    // Without the clear, the bounds would still include the shape before.
    g.Clear();
    SceneColliderSource::AddCollider(*sphere, NavMeshGeometry::WALKABLE, g);
    b = BoundsOf(g);
    // The largest of the factors 2, 3 and 4 applies, so radius 1 becomes 4 and the height 8.
    EXPECT_NEAR(b.max.y - b.min.y, 8.0f, 1e-3f) << "a sphere grows with the largest axis";

    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->SetRadius(1);
    capsule->SetHeight(3);
    capsule->SetDirection(1);
    g.Clear();
    SceneColliderSource::AddCollider(*capsule, NavMeshGeometry::WALKABLE, g);
    b = BoundsOf(g);
    EXPECT_NEAR(b.max.y - b.min.y, 9.0f, 1e-3f) << "length along y scaled by 3";
    // Of the x and z factors 2 and 4 the larger gives radius 4, hence a width of 8. The tolerance
    // is wider than for the length because a faceted circle need not have a vertex exactly at its
    // widest point.
    EXPECT_NEAR(b.max.x - b.min.x, 8.0f, 0.05f) << "radius scaled by the larger other axis";

    auto* mesh = child->AddComponent<MeshCollider>();
    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    mesh->SetMesh(quad);
    g.Clear();
    SceneColliderSource::AddCollider(*mesh, NavMeshGeometry::WALKABLE, g);
    EXPECT_EQ(g.TriangleCount(), 2);
    b = BoundsOf(g);
    ExpectNear(b.min, {100 - 4, 0, -2}, "mesh min");
    // Local z, scaled by 4, runs along world x and local x, scaled by 2, along world z, so the 2 x
    // 2 quad comes out 8 by 4.
    ExpectNear(b.max, {100 + 4, 0, 2}, "mesh max");
}
