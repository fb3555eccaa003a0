/*
 * Drives the physics engine through its public calls and checks what comes back: ray hits, contact
 * events, poses, velocities, bounds and broken joints. The tests share no world: each builds fresh
 * ones, fills them with bodies, colliders and joints through the small helpers at the top,
 * advances them in fixed steps and compares the readings with values worked out by hand. Events
 * and broken joints are read straight after the step that made them, because the list describes
 * that step alone. Edits made between steps, such as new poses, layers or switches, are expected
 * to show in the next ray cast or step, and several tests exist to catch readings left over from
 * before an edit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsWorld.h"

using namespace engine;
using namespace engine::detail;

namespace {

// Seconds per step, so fifty steps make one second. Expected values are built from it: a speed of
// 10 held for ten steps covers 10 * 10 * 0.02 = 2 units.
constexpr float DT = 0.02f;
// A layer index, not a mask. Ray casts take a bit mask, so they pass 1u << GROUND instead.
constexpr int GROUND = 8;

// The size is the full edge length: a box of size 1 centred at y = 5 has its top at 5.5. The
// center shifts the shape within the collider's own frame, apart from the collider's pose.
ShapeDesc Box(const Vector3& size, const Vector3& center = Vector3(0.0f)) {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    s.size = size;
    s.center = center;
    return s;
}

ShapeDesc Sphere(float radius, const Vector3& center = Vector3(0.0f)) {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

// A pose without rotation; the quaternion is the identity, written with its scalar part first.
Pose At(const Vector3& p) {
    return Pose{p, Quaternion(1, 0, 0, 0)};
}

// Flat ground whose top face is at y = 0.
ColliderId AddGround(PhysicsWorld& w, int layer = GROUND) {
    // Body 0 means no body, which makes the collider static and its pose a world pose. The box is
    // 1 high and centred at -0.5, so it reaches from -1 up to 0.
    return w.CreateCollider(Box({200, 1, 200}), layer, false, 0, At({0, -0.5f, 0}));
}

struct BoxBody {
    BodyId body;
    ColliderId collider;
};

// Makes a dynamic body under gravity with a single cube on it. Both ids are returned because poses
// are asked of the body while events name the collider.
BoxBody AddBox(PhysicsWorld& w, const Vector3& at, float size = 1.0f, int layer = 0,
               float mass = 1.0f) {
    BodySettings s;
    s.mass = mass;
    BodyId b = w.CreateBody(s, At(at));
    // On a body the pose is relative to that body, so the empty pose centres the cube on the
    // body's origin.
    ColliderId c = w.CreateCollider(Box(Vector3(size)), layer, false, b, Pose{});
    return {b, c};
}

// A body that keeps the motion a test gives it: no gravity pulls it and no angular drag slows its
// spin. Linear drag keeps its default, so a test that wants drag sets it itself.
BodySettings Weightless(float mass = 1.0f) {
    BodySettings s;
    s.mass = mass;
    s.useGravity = false;
    s.angularDrag = 0.0f;
    return s;
}

// Counts the last step's events of one kind over every pair in the world. Tests that care about
// one pair, in a scene where others may report too, filter the events themselves.
int CountEvents(const PhysicsWorld& w, ContactKind kind) {
    int n = 0;
    for (const ContactEvent& e : w.Events())
        n += e.kind == kind ? 1 : 0;
    return n;
}

}  // namespace

// Bodies, colliders and joints are made, some are destroyed, and every id is then asked for as
// both a body and a collider. An id may answer to one kind at most, and a destroyed one to
// neither.
TEST(PhysicsWorldIds, EachIdNamesOneRecordOfOneKindAndAGoneOneStaysGone) {
    PhysicsWorld w;
    const BodyId a = w.CreateBody(Weightless(), At({0, 0, 0}));
    const ColliderId onA = w.CreateCollider(Box({1, 1, 1}), 0, false, a, Pose{});
    const ColliderId loose = w.CreateCollider(Box({1, 1, 1}), 0, false, 0, At({5, 0, 0}));
    const BodyId b = w.CreateBody(Weightless(), At({0, 3, 0}));
    const ColliderId onB = w.CreateCollider(Sphere(0.5f), 0, true, b, Pose{});
    const JointId joint = w.CreateFixedJoint(a, b, 1e9f, 1e9f);
    w.DestroyCollider(loose);
    w.DestroyBody(b);  // its trigger stays behind, static
    // Made after two removals on purpose: if a freed id were handed out again, the rows for the
    // destroyed collider or body would find a living record.
    const ColliderId later = w.CreateCollider(Box({2, 2, 2}), 0, false, a, Pose{});
    struct Expect {
        uint32_t id;
        bool body, collider;
    };
    // Besides the living and the destroyed ids, the table asks for 0, which stands for no body,
    // for one past the newest id and for a number far beyond it. Lookups have to answer false for
    // these rather than read past their records.
    const Expect table[] = {{a, true, false},      {onA, false, true}, {loose, false, false},
                            {b, false, false},     {onB, false, true}, {joint, false, false},
                            {later, false, true},  {0, false, false},  {later + 1, false, false},
                            {100000, false, false}};
    for (const Expect& e : table) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(w.BodyExists(e.id), e.body);
        EXPECT_EQ(w.ColliderExists(e.id), e.collider);
    }
    EXPECT_FALSE(w.JointExists(joint)) << "a joint goes with either of its bodies";
    EXPECT_EQ(w.ColliderBody(onA), a);
    EXPECT_EQ(w.ColliderBody(later), a);
    // Destroying the body detached its trigger instead of deleting it, so the owner now reads as
    // 0.
    EXPECT_EQ(w.ColliderBody(onB), 0u);
    w.Step(DT);
    // The body's bounds cover both of its children; the trigger left behind is where b was.
    Vector3 lo, hi;
    ASSERT_TRUE(w.ColliderBounds(later, lo, hi));
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-4f);
    // The trigger sat at the body's origin, and the body was at y = 3 when it was destroyed, so
    // the middle of its bounds must still be at 3 and not at the world origin.
    ASSERT_TRUE(w.ColliderBounds(onB, lo, hi));
    EXPECT_NEAR(0.5f * (lo.y + hi.y), 3.0f, 1e-4f);
}

// ---- ray casts
// ------------------------------------------------------------------------------------

TEST(PhysicsWorldRaycast, DownwardRaySkipsOtherLayersAndHitsGround) {
    PhysicsWorld w;
    ColliderId ground = AddGround(w);
    ColliderId crate = w.CreateCollider(Box({1, 1, 1}), 3, false, 0, At({0, 5, 0}));

    // The crate lies in the ray's path at y = 5 but on layer 3, which the mask leaves out. An
    // infinite length must also work, without spoiling the hit point or the distance.
    auto hit = w.Raycast({0, 10, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity(),
                         1u << GROUND, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    EXPECT_FLOAT_EQ(hit->point.y, 0.0f);
    EXPECT_FLOAT_EQ(hit->distance, 10.0f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-6f);

    // With every layer taken the nearest hit wins: the crate's top at 5 + 0.5 = 5.5 comes before
    // the ground at 0.
    auto any = w.Raycast({0, 10, 0}, {0, -1, 0}, std::numeric_limits<float>::infinity(), ALL_LAYERS,
                         false);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider, crate);
    EXPECT_FLOAT_EQ(any->point.y, 5.5f);

    // The ground is 10 below the origin of the ray, so a length of 9.9 stops 0.1 short of it.
    EXPECT_FALSE(w.Raycast({0, 10, 0}, {0, -1, 0}, 9.9f, 1u << GROUND, false))
        << "shorter than the gap";
    EXPECT_FALSE(w.Raycast({0, 10, 0}, {0, 1, 0}, 1000.0f, ALL_LAYERS, false)) << "pointing away";
}

TEST(PhysicsWorldRaycast, TriggersAreHitOnlyWhenAsked) {
    PhysicsWorld w;
    ColliderId ground = AddGround(w);
    // The zone is 4 high around y = 3 and spans 1 to 5, so a ray from above reaches it before the
    // ground.
    ColliderId zone = w.CreateCollider(Box({4, 4, 4}), 0, true, 0, At({0, 3, 0}));
    auto skip = w.Raycast({0, 10, 0}, {0, -1, 0}, 100, ALL_LAYERS, false);
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip->collider, ground);
    auto ask = w.Raycast({0, 10, 0}, {0, -1, 0}, 100, ALL_LAYERS, true);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->collider, zone);
    EXPECT_FLOAT_EQ(ask->point.y, 5.0f);

    // A trigger riding on a body is found where the body has gone.
    BodyId carrier = w.CreateBody(Weightless(), At({20, 0, 0}));
    // The sphere rides 2 above its body and has radius 1, which puts its top at y = 3 wherever the
    // body goes sideways.
    ColliderId riding = w.CreateCollider(Sphere(1.0f), 0, true, carrier, At({0, 2, 0}));
    w.SetVelocity(carrier, {0, 0, 10});
    for (int i = 0; i < 10; ++i)
        w.Step(DT);
    // Ten steps at speed 10 carried the body 10 * 0.02 * 10 = 2 units along z, so the ray is cast
    // at z = 2. At that distance from its start the sphere could not be hit at the same height, if
    // at all.
    auto moved = w.Raycast({20, 10, 2}, {0, -1, 0}, 100, ALL_LAYERS, true);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->collider, riding);
    EXPECT_EQ(moved->body, carrier);
    EXPECT_NEAR(moved->point.y, 3.0f, 1e-4f);
}

// One body holds two children on different layers. The mask has to be tested per child: if the
// body were accepted or refused as a whole, the ray would stop at the upper box or miss
// altogether.
TEST(PhysicsWorldRaycast, CompoundChildrenAreFilteredOneByOne) {
    PhysicsWorld w;
    BodyId b = w.CreateBody(Weightless(), At({0, 0, 0}));
    ColliderId upper = w.CreateCollider(Box({1, 1, 1}), 1, false, b, At({0, 2, 0}));
    ColliderId lower = w.CreateCollider(Sphere(0.5f), 2, false, b, At({0, -2, 0}));
    // The ray passes through the upper box on layer 1 and stops at the top of the sphere, at -2 +
    // 0.5 = -1.5. The hit names the child as well as the body.
    auto hit = w.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 2, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, lower);
    EXPECT_EQ(hit->body, b);
    EXPECT_NEAR(hit->point.y, -1.5f, 1e-5f);
    auto top = w.Raycast({0, 10, 0}, {0, -1, 0}, 100, ALL_LAYERS, false);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->collider, upper);
    EXPECT_NEAR(top->point.y, 2.5f, 1e-5f);
}

TEST(PhysicsWorldRaycast, ChildrenMovedOnTheirBodyAreWhereRaysBoundsAndTheStepLook) {
    // Two children of one body moved in one go (a leg's segments): the body's bounds are worked
    // out once afterwards, and every reader must see them there, not where they were.
    PhysicsWorld w;
    BodyId b = w.CreateBody(Weightless(), At({0, 0, 0}));
    ColliderId thigh = w.CreateCollider(Box({1, 1, 1}), 1, false, b, At({0, 0, 0}));
    ColliderId foot = w.CreateCollider(Sphere(0.5f), 1, false, b, At({0, -1, 0}));
    // A trigger at the place the children will move to. The rays here leave triggers out, so it
    // cannot be mistaken for a child, and being a trigger it does not push them away.
    ColliderId zone = w.CreateCollider(Box({2, 2, 2}), 0, true, 0, At({12, 0, 0}));
    // Lets the world work out bounds for the old places first, so that a stale copy would exist to
    // be found later.
    w.Step(DT);
    ASSERT_TRUE(w.Raycast({0, 10, 0}, {0, -1, 0}, 100, ALL_LAYERS, false));

    w.SetColliderPose(thigh, At({12, 0, 0}));
    w.SetColliderPose(foot, At({12, -1, 0}));
    auto hit = w.Raycast({12, 10, 0}, {0, -1, 0}, 100, ALL_LAYERS, false);
    ASSERT_TRUE(hit) << "a ray finds the children at their new place";
    EXPECT_EQ(hit->collider, thigh);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-5f);
    EXPECT_FALSE(w.Raycast({0, 10, 0}, {0, -1, 0}, 100, ALL_LAYERS, false))
        << "nothing is left behind";
    Vector3 lo, hi;
    // The foot has radius 0.5 around (12, -1), so its bounds start at x = 11.5 and end at y =
    // -0.5. No step has run since the move, so the bounds query must bring them up to date itself.
    ASSERT_TRUE(w.ColliderBounds(foot, lo, hi));
    EXPECT_NEAR(lo.x, 11.5f, 1e-4f);
    EXPECT_NEAR(hi.y, -0.5f, 1e-4f);

    // Moved again, then straight into a step: the step sees them inside the zone.
    w.SetColliderPose(thigh, At({12, 0.5f, 0}));
    w.SetColliderPose(foot, At({12, -0.5f, 0}));
    w.Step(DT);
    int enters = 0;
    for (const ContactEvent& e : w.Events())
        enters += e.kind == ContactKind::TriggerEnter && (e.a == zone || e.b == zone);
    // Events are reported per pair of colliders, so one body entering with two children gives two.
    EXPECT_EQ(enters, 2) << "both children entered the zone";
}

TEST(PhysicsWorldRaycast, APlacedBodyIsWhereRaysAndTheStepLook) {
    // A body placed by code (a racer turned by its script, a sweeper on its path) has its
    // bounds brought up to date when something asks, or by the step itself.
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        PhysicsWorld w;
        BodySettings settings = Weightless();
        settings.kinematic = kinematic;
        // The same checks run for a dynamic and a kinematic body, since a pose set by code may be
        // carried into the simulation differently for each.
        const BodyId b = w.CreateBody(settings, At({0, 0, 0}));
        const ColliderId box = w.CreateCollider(Box({1, 1, 1}), 1, false, b, Pose{});
        // A resting dynamic post: a kinematic body only meets dynamic ones.
        const BodyId postBody = w.CreateBody(Weightless(), At({30, 0, 0}));
        // The post is 1 wide around x = 30 and covers 29.5 to 30.5. It has its own layer, so the
        // rays masked to layer 1 see the moving box and not the post.
        const ColliderId post = w.CreateCollider(Box({1, 4, 1}), 2, false, postBody, Pose{});
        w.Step(DT);
        ASSERT_TRUE(w.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 1, false));

        w.SetBodyPose(b, At({12, 0, 0}));
        const auto hit = w.Raycast({12, 10, 0}, {0, -1, 0}, 100, 1u << 1, false);
        ASSERT_TRUE(hit) << "a ray finds the body at its new place at once";
        EXPECT_EQ(hit->collider, box);
        EXPECT_FALSE(w.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 1, false));

        // Placed into the post and stepped at once: the step finds the contact.
        w.SetBodyPose(b, At({30.6f, 0, 0}));
        // Pushes the first pose out at once, so the second one below has to replace a pose that
        // has already been taken in rather than one still waiting.
        w.FlushPoses();
        w.SetBodyPose(b, At({29.6f, 0, 0}));
        w.Step(DT);
        int enters = 0;
        for (const ContactEvent& e : w.Events())
            enters += e.kind == ContactKind::CollisionEnter &&
                      ColliderPair::Of(e.a, e.b) == ColliderPair::Of(box, post);
        // At 29.6 the box reaches 30.1 and overlaps the post, whose near face is at 29.5. The two
        // placements before one step still give a single enter.
        EXPECT_EQ(enters, 1);
        Vector3 lo, hi;
        ASSERT_TRUE(w.ColliderBounds(box, lo, hi));
        // At the last placed pose the box starts at 29.6 - 0.5 = 29.1. Bounds left from the
        // flushed pose would start at 30.1 and fail here. The range is wide because a dynamic box
        // is pushed back out of the post during the step.
        EXPECT_LT(lo.x, 29.6f);
        EXPECT_GT(lo.x, 28.0f);
    }
    // A child moved on its body into the post and stepped at once: the step works out the
    // body's new box before it looks for pairs.
    PhysicsWorld w;
    const BodyId b = w.CreateBody(Weightless(), At({0, 0, 0}));
    w.CreateCollider(Box({1, 1, 1}), 1, false, b, Pose{});
    // It starts off to the side, at z = 3, so the box around the whole body has to change when
    // this child is moved.
    const ColliderId reach = w.CreateCollider(Box({1, 1, 1}), 1, false, b, At({0, 0, 3}));
    const BodyId postBody = w.CreateBody(Weightless(), At({30, 0, 0}));
    const ColliderId post = w.CreateCollider(Box({1, 4, 1}), 2, false, postBody, Pose{});
    w.Step(DT);
    // The child now covers 28.9 to 29.9 and dips 0.4 into the post, while the body itself stays at
    // the origin. If pairs were sought with the body's old box, the two would be some 29 units
    // apart and no contact would come.
    w.SetColliderPose(reach, At({29.4f, 0, 0}));
    w.Step(DT);
    int enters = 0;
    for (const ContactEvent& e : w.Events())
        enters += e.kind == ContactKind::CollisionEnter &&
                  ColliderPair::Of(e.a, e.b) == ColliderPair::Of(reach, post);
    EXPECT_EQ(enters, 1);
}

TEST(PhysicsWorldRaycast, AStaticColliderIsFoundOnItsLayerAndKindAfterEveryChange) {
    // One static box changed step by step; after each change a ray from above on each layer,
    // with and without triggers, finds it exactly where it should.
    PhysicsWorld w;
    // The changes add up: each row starts from what the one before it left, so rows cannot be
    // reordered or dropped without working out the expected layer, kind and place again.
    const ColliderId box = w.CreateCollider(Box({2, 2, 2}), 3, false, 0, At({0, 0, 0}));
    // It shares the box's first layer and is asked for after every change, which shows that taking
    // the box off a layer or destroying it does not take others along.
    w.CreateCollider(Box({2, 2, 2}), 3, false, 0, At({20, 0, 0}));  // a neighbour that stays
    struct Change {
        const char* name;
        std::function<void()> change;
        int layer;     // where a ray finds it, -1 nowhere
        bool trigger;  // only rays that take triggers find it
        float x;       // where it is
    };
    const Change changes[] = {
        {"as made", [] {}, 3, false, 0},
        {"moved to layer 4", [&] { w.SetColliderLayer(box, 4); }, 4, false, 0},
        {"made a trigger", [&] { w.SetColliderTrigger(box, true); }, 4, true, 0},
        {"moved along",
         [&] {
             w.SetColliderPose(box, At({6, 0, 0}));
         },
         4, true, 6},
        {"back on layer 3", [&] { w.SetColliderLayer(box, 3); }, 3, true, 6},
        {"switched off", [&] { w.SetColliderEnabled(box, false); }, -1, false, 6},
        {"switched on", [&] { w.SetColliderEnabled(box, true); }, 3, true, 6},
        {"made solid", [&] { w.SetColliderTrigger(box, false); }, 3, false, 6},
        {"destroyed", [&] { w.DestroyCollider(box); }, -1, false, 6},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        // Lets a step work on the changed collider before the rays look, so the step must not undo
        // or lose the change either.
        w.Step(DT);
        for (int layer : {3, 4}) {
            for (bool triggers : {false, true}) {
                const auto hit = w.Raycast({c.x, 10, 0}, {0, -1, 0}, 100, 1u << layer, triggers);
                // After "made a trigger", for example, layer 4 without triggers expects nothing,
                // layer 4 with triggers expects the box, and layer 3 expects nothing either way.
                // Layer -1 matches neither tested layer, so those rows expect no hit at all.
                const bool expected = layer == c.layer && (triggers || !c.trigger);
                EXPECT_EQ(hit.has_value(), expected)
                    << "layer " << layer << " triggers " << triggers;
                if (hit && expected) {
                    EXPECT_EQ(hit->collider, box);
                }
            }
        }
        EXPECT_TRUE(w.Raycast({20, 10, 0}, {0, -1, 0}, 100, 1u << 3, false));
    }
}

TEST(PhysicsWorldTriggers, AStaticTriggerMeetsTheBodiesOfTheLayersItsOwnMeets) {
    // Body parts on layer 1 meet triggers on layer 5 only; the zone starts on layer 6 and is
    // moved to layer 5 and back, a body standing in it all along.
    PhysicsWorld w;
    // Switches off all pairs with layer 1 except the one with layer 5, layer 1 against itself
    // included.
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        w.SetLayerCollision(1, layer, layer == 5);
    const ColliderId zone = w.CreateCollider(Box({4, 4, 4}), 6, true, 0, At({0, 0, 0}));
    const BodyId b = w.CreateBody(Weightless(), At({0, 0, 0}));
    w.CreateCollider(Box({1, 1, 1}), 1, false, b, Pose{});
    // Counts the events of one kind in which the zone takes part, on either side of the pair.
    auto count = [&](ContactKind kind) {
        int n = 0;
        for (const ContactEvent& e : w.Events())
            n += e.kind == kind && (e.a == zone || e.b == zone);
        return n;
    };
    w.Step(DT);
    EXPECT_EQ(count(ContactKind::TriggerEnter), 0);
    // Nothing moves in this test, so the enter and the later exit can come from the layer change
    // alone. The world has to look at a resting static trigger again when its layer changes.
    w.SetColliderLayer(zone, 5);
    w.Step(DT);
    EXPECT_EQ(count(ContactKind::TriggerEnter), 1);
    w.Step(DT);
    EXPECT_EQ(count(ContactKind::TriggerStay), 1);
    w.SetColliderLayer(zone, 6);
    w.Step(DT);
    EXPECT_EQ(count(ContactKind::TriggerExit), 1);
}

// Covers what an upright unit box cannot: rotation, scale, and a mesh hit from both sides.
TEST(PhysicsWorldRaycast, RotatedScaledAndMeshShapes) {
    PhysicsWorld w;
    // A box turned 45 degrees about z: its top is an edge at height sqrt(2) / 2 * size.
    ShapeDesc box = Box({1, 1, 1});
    // Scale multiplies the size, so the edge becomes 2 and the turned box's top lies at 2 *
    // sqrt(2) / 2, about 1.414. Without the scale it would be at about 0.707.
    box.scale = Vector3(2.0f);
    w.CreateCollider(box, 0, false, 0, Pose{{0, 0, 0}, Quat::AngleAxis(45, Vec::Forward)});
    auto edge = w.Raycast({0, 10, 0}, {0, -1, 0}, 100, ALL_LAYERS, false);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->point.y, std::sqrt(2.0f), 1e-5f);

    // A two-triangle mesh floor at y = -3, seen from below as well as from above.
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // The triangles share the diagonal from corner 0 to corner 2. The rays at x = 5, z = 5 strike
    // exactly on it, so a hit on a shared edge must not slip between the two.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    ShapeDesc floor;
    floor.kind = ShapeKind::Mesh;
    floor.mesh = mesh;
    ColliderId meshId = w.CreateCollider(floor, 1, false, 0, At({0, -3, 0}));
    auto down = w.Raycast({5, 10, 5}, {0, -1, 0}, 100, 1u << 1, false);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, meshId);
    EXPECT_NEAR(down->point.y, -3.0f, 1e-5f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-5f);
    auto up = w.Raycast({5, -10, 5}, {0, 1, 0}, 100, 1u << 1, false);
    ASSERT_TRUE(up);
    // The normal faces the side the ray came from: up for the ray from above, down for the one
    // from below.
    EXPECT_NEAR(up->normal.y, -1.0f, 1e-5f);
}

// ---- triggers
// -------------------------------------------------------------------------------------

TEST(PhysicsWorldTriggers, FallingBoxEntersStaysAndExitsOnTheExactSteps) {
    PhysicsWorld w;
    // Trigger spanning y in [-1, 1]; a box of half size 0.25 falls through it from y = 3.
    ColliderId zone = w.CreateCollider(Box({4, 2, 4}), 0, true, 0, At({0, 0, 0}));
    // The box is released at y = 3 and has a half size of 0.25, so it overlaps the zone while its
    // centre is between 1.25 and -1.25.
    BoxBody box = AddBox(w, {0.3f, 3, 0}, 0.5f);
    bool inside = false;
    int enters = 0, exits = 0, stays = 0;
    for (int step = 0; step < 120; ++step) {
        w.Step(DT);
        const float y = w.BodyPose(box.body).position.y;
        // Repeats the overlap test by hand on the pose after the step. At y = 1.2 the bottom is at
        // 0.95, below the zone's top at 1, so the box is in. The event must therefore belong to
        // the pose just reached and not lag a step behind.
        const bool overlaps = y - 0.25f < 1.0f && y + 0.25f > -1.0f;
        ContactKind expected = ContactKind::CollisionEnter;  // stands for "nothing"
        if (overlaps && !inside)
            expected = ContactKind::TriggerEnter;
        if (overlaps && inside)
            expected = ContactKind::TriggerStay;
        if (!overlaps && inside)
            expected = ContactKind::TriggerExit;
        inside = overlaps;
        SCOPED_TRACE(testing::Message() << "step " << step << " y " << y);
        if (expected == ContactKind::CollisionEnter) {
            EXPECT_TRUE(w.Events().empty());
            continue;
        }
        // One event per step for the one pair: an enter must not come with a stay, nor the last
        // stay with the exit.
        ASSERT_EQ(w.Events().size(), 1u);
        const ContactEvent& e = w.Events()[0];
        EXPECT_EQ(e.kind, expected);
        EXPECT_EQ(ColliderPair::Of(e.a, e.b), ColliderPair::Of(zone, box.collider));
        enters += expected == ContactKind::TriggerEnter;
        stays += expected == ContactKind::TriggerStay;
        exits += expected == ContactKind::TriggerExit;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_GT(stays, 3);
}

TEST(PhysicsWorldTriggers, LayerMatrixAndStaticPairsAreRespected) {
    PhysicsWorld w;
    // Turned off for the zone's layer 4 and the first body's layer 5. The second body is on layer
    // 6, which keeps the default and collides.
    w.SetLayerCollision(4, 5, false);
    ColliderId zone = w.CreateCollider(Box({4, 4, 4}), 4, true, 0, At({0, 0, 0}));
    w.CreateCollider(Box({1, 1, 1}), 0, false, 0, At({0, 0, 0}));  // static inside: never reported
    BodyId ignored = w.CreateBody(Weightless(), At({0, 0, 0}));
    w.CreateCollider(Box({1, 1, 1}), 5, false, ignored, Pose{});
    BodyId seen = w.CreateBody(Weightless(), At({1, 0, 0}));
    ColliderId seenCollider = w.CreateCollider(Sphere(0.5f), 6, false, seen, Pose{});
    w.Step(DT);
    // The filter on the kind matters, because solid shapes overlap or touch in this scene as well
    // and their collision events are not what is being tested.
    std::vector<ColliderPair> entered;
    for (const ContactEvent& e : w.Events())
        if (e.kind == ContactKind::TriggerEnter)
            entered.push_back(ColliderPair::Of(e.a, e.b));
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], ColliderPair::Of(zone, seenCollider));
}

TEST(PhysicsWorldTriggers, WhichOverlappingPairsReport) {
    // Two colliders at the same place; a pair reports when one side rides on a body and the
    // two are not parts of the same body.
    enum Owner { STATIC, DYNAMIC, KINEMATIC, SAME_BODY };
    struct Case {
        const char* name;
        bool firstTrigger;
        Owner firstOwner;
        bool secondTrigger;
        Owner secondOwner;
        int enters;
    };
    const Case cases[] = {
        {"static trigger, dynamic solid", true, STATIC, false, DYNAMIC, 1},
        {"static trigger, static solid", true, STATIC, false, STATIC, 0},
        {"static trigger, trigger on a body", true, STATIC, true, DYNAMIC, 1},
        {"two static triggers", true, STATIC, true, STATIC, 0},
        {"trigger on a kinematic body, static solid", true, KINEMATIC, false, STATIC, 1},
        {"trigger and solid of one body", true, DYNAMIC, false, SAME_BODY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        BodyId shared = 0;
        // Makes one collider of the pair. A new body is remembered in shared, where a following
        // SAME_BODY finds it; with STATIC the id stays 0 and the collider belongs to no body.
        auto make = [&](bool trigger, Owner owner) {
            BodyId body = 0;
            if (owner == SAME_BODY) {
                body = shared;
            } else if (owner != STATIC) {
                BodySettings s = Weightless();
                s.kinematic = owner == KINEMATIC;
                body = shared = w.CreateBody(s, At({0, 0, 0}));
            }
            return w.CreateCollider(Box({1, 1, 1}), 0, trigger, body,
                                    body ? Pose{} : At({0, 0, 0}));
        };
        // The first collider has to be made before the second, since SAME_BODY reads the body this
        // call leaves behind.
        make(c.firstTrigger, c.firstOwner);
        make(c.secondTrigger, c.secondOwner);
        w.Step(DT);
        EXPECT_EQ(CountEvents(w, ContactKind::TriggerEnter), c.enters);
        // A reporting pair turns from enter to stay on the next step, and a silent pair must stay
        // silent.
        w.Step(DT);
        EXPECT_EQ(CountEvents(w, ContactKind::TriggerStay), c.enters);
    }
}

TEST(PhysicsWorldTriggers, BoxAndSphereOverlapsAreDecidedByTheShapesNotTheirBounds) {
    // A 4-unit box zone at the origin and one shape on a body, placed so that the bounds always
    // overlap; whether it enters is up to the shapes: well inside, partly in, just clear,
    // turned past a corner.
    struct Case {
        const char* name;
        bool sphere;
        Vector3 at;
        // Rotation in degrees about x, y and z.
        Vector3 eulers;
        bool enters;
    };
    // The zone's faces are 2 from the origin. Turned 45 degrees at x = 2.5, the box reaches in to
    // 2.5 - 0.707 = 1.793 and enters. At (2.6, 2.6) its turned bounds reach 1.893, but the zone's
    // edge is 0.849 from its centre and its flat side only 0.5, so it is clear. The spheres differ
    // likewise: from (2.3, 2.3) the edge is 0.424 away, within the radius of 0.5, and from (2.4,
    // 2.4) it is 0.566.
    const Case cases[] = {
        {"box turned deep inside", false, {0.3f, -0.2f, 0.5f}, {30, 20, 10}, true},
        {"box half through a face", false, {2.0f, 0, 0}, {0, 0, 0}, true},
        {"box a little through a face", false, {2.3f, 0, 0}, {0, 0, 0}, true},
        {"box just clear of a face", false, {2.6f, 0, 0}, {0, 0, 0}, false},
        {"box turned through a face", false, {2.5f, 0, 0}, {0, 45, 0}, true},
        {"box turned clear of a corner", false, {2.6f, 2.6f, 0}, {0, 0, 45}, false},
        {"box over an edge", false, {2.35f, 2.35f, 0}, {0, 0, 0}, true},
        {"sphere deep inside", true, {1, 1, -1}, {0, 0, 0}, true},
        {"sphere a little through a face", true, {0, 2.3f, 0}, {0, 0, 0}, true},
        {"sphere just clear of a face", true, {0, 2.6f, 0}, {0, 0, 0}, false},
        {"sphere over a corner", true, {2.3f, 2.3f, 0}, {0, 0, 0}, true},
        {"sphere clear of a corner", true, {2.4f, 2.4f, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        const ColliderId zone = w.CreateCollider(Box({4, 4, 4}), 0, true, 0, At({0, 0, 0}));
        const BodyId b = w.CreateBody(Weightless(), Pose{c.at, Quat::Euler(c.eulers)});
        const ColliderId shape =
            w.CreateCollider(c.sphere ? Sphere(0.5f) : Box({1, 1, 1}), 0, false, b, Pose{});
        w.Step(DT);
        int enters = 0;
        for (const ContactEvent& e : w.Events())
            enters += e.kind == ContactKind::TriggerEnter &&
                      ColliderPair::Of(e.a, e.b) == ColliderPair::Of(zone, shape);
        EXPECT_EQ(enters, c.enters ? 1 : 0);
    }
}

// Follows one overlap through switching off, switching on and destroying. Each enter must be
// closed by a single exit, even though the shapes never move apart.
TEST(PhysicsWorldTriggers, DisabledOrDestroyedColliderLeavesWithAnExit) {
    PhysicsWorld w;
    ColliderId zone = w.CreateCollider(Box({4, 4, 4}), 0, true, 0, At({0, 0, 0}));
    BodyId b = w.CreateBody(Weightless(), At({0, 0, 0}));
    ColliderId c = w.CreateCollider(Box({1, 1, 1}), 0, false, b, Pose{});
    w.Step(DT);
    ASSERT_EQ(CountEvents(w, ContactKind::TriggerEnter), 1);

    w.SetColliderEnabled(c, false);
    w.Step(DT);
    ASSERT_EQ(w.Events().size(), 1u);
    EXPECT_EQ(w.Events()[0].kind, ContactKind::TriggerExit);
    w.Step(DT);
    EXPECT_TRUE(w.Events().empty()) << "the exit is reported once";

    // Switching back on starts a new overlap, so an enter is due again and not a stay.
    w.SetColliderEnabled(c, true);
    w.Step(DT);
    EXPECT_EQ(CountEvents(w, ContactKind::TriggerEnter), 1);

    // A destroyed collider's exit can be taken at once, while its owner still exists.
    w.DestroyCollider(c);
    // Taking the exits also removes them from the queue. If they stayed in it, the step below
    // would report the same exit a second time.
    std::vector<ContactEvent> taken = w.TakePendingExits(c);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].kind, ContactKind::TriggerExit);
    EXPECT_EQ(ColliderPair::Of(taken[0].a, taken[0].b), ColliderPair::Of(zone, c));
    w.Step(DT);
    EXPECT_TRUE(w.Events().empty());
}

TEST(PhysicsWorldTriggers, MovedTriggerLeavesTheStepItIsGone) {
    PhysicsWorld w;
    ShapeDesc wind = Box({4, 4, 4});
    ColliderId zone = w.CreateCollider(wind, 0, true, 0, At({0, 0, 0}));
    BodyId b = w.CreateBody(Weightless(), At({0, 0, 0}));
    w.CreateCollider(Box({1, 1, 1}), 0, false, b, Pose{});
    w.Step(DT);
    EXPECT_EQ(CountEvents(w, ContactKind::TriggerEnter), 1);
    // Only the shape's offset changes; the collider's pose stays at the origin. The overlap must
    // follow the new shape, so replacing a shape has to refresh the bounds as moving the collider
    // would.
    wind.center.y += 10000.0f;  // the way a fan takes its wind away
    w.SetColliderShape(zone, wind);
    w.Step(DT);
    EXPECT_EQ(CountEvents(w, ContactKind::TriggerExit), 1);
}

TEST(PhysicsWorldTriggers, ATriggerRidingOnABodyIsCarriedHoweverItCameToRideThere) {
    // The body flies through a post, one unit a step: its trigger enters the post once, and
    // a ray from above finds the trigger where the body took it.
    enum class Way {
        // The ways differ in when the collider becomes an enabled trigger with an enabled body.
        // After each of them it must be treated like one created that way.
        FROM_THE_START,
        ATTACHED_LATER,
        MADE_A_TRIGGER,
        SWITCHED_BACK_ON,
        BODY_BACK_ON
    };
    const std::pair<const char*, Way> cases[] = {
        {"created on the body", Way::FROM_THE_START},
        {"static first, then attached", Way::ATTACHED_LATER},
        {"solid first, then made a trigger", Way::MADE_A_TRIGGER},
        {"switched off and on again", Way::SWITCHED_BACK_ON},
        {"its body switched off and on again", Way::BODY_BACK_ON},
    };
    for (const auto& [name, way] : cases) {
        SCOPED_TRACE(name);
        PhysicsWorld w;
        const ColliderId post = w.CreateCollider(Box({1, 4, 4}), 0, false, 0, At({6, 0, 0}));
        const BodyId body = w.CreateBody(Weightless(), At({0, 0, 0}));
        const bool startsAsTrigger = way != Way::MADE_A_TRIGGER;
        // Starts solid in the one case that turns it into a trigger later, and static in the one
        // case that attaches it later.
        const ColliderId rider = w.CreateCollider(Box({1, 1, 1}), 0, startsAsTrigger,
                                                  way == Way::ATTACHED_LATER ? 0 : body, Pose{});
        w.Step(DT);  // the world has looked at its triggers before the change
        switch (way) {
            case Way::FROM_THE_START:
                break;
            case Way::ATTACHED_LATER:
                w.AttachCollider(rider, body, Pose{});
                break;
            case Way::MADE_A_TRIGGER:
                w.SetColliderTrigger(rider, true);
                break;
            case Way::SWITCHED_BACK_ON:
                w.SetColliderEnabled(rider, false);
                // The step in between makes the world take in the switched-off state; without it,
                // off and on might cancel out unseen. The same holds for the body below.
                w.Step(DT);
                w.SetColliderEnabled(rider, true);
                break;
            case Way::BODY_BACK_ON:
                w.SetBodyEnabled(body, false);
                w.Step(DT);
                w.SetBodyEnabled(body, true);
                break;
        }
        // Set after the change, so the body starts from the origin in every case. A speed of 50 is
        // 50 * 0.02 = 1 unit per step.
        w.SetVelocity(body, {50, 0, 0});
        int enters = 0;
        // Nine steps bring the body to about x = 9. The post covers 5.5 to 6.5 and the rider is 1
        // wide, so they overlap around x = 6 and are well apart again at the end.
        for (int i = 0; i < 9; ++i) {
            w.Step(DT);
            for (const ContactEvent& e : w.Events())
                enters += e.kind == ContactKind::TriggerEnter &&
                          ColliderPair::Of(e.a, e.b) == ColliderPair::Of(rider, post);
        }
        EXPECT_EQ(enters, 1);
        const Vector3 at = w.BodyPose(body).position;
        ASSERT_GT(at.x, 8.0f);
        // The ray starts 10 above the body and is 20 long. It is past the post by now, so the
        // rider is the one thing it can meet.
        const auto hit = w.Raycast(at + Vector3(0, 10, 0), {0, -1, 0}, 20, ALL_LAYERS, true);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, rider);

        // Taken off its body it stays behind where it was, and a static trigger and a static
        // post never report; taken out, it is not touched again.
        w.DestroyBody(body);
        // The rider has lost its body and must be found at the same place after a step, which
        // shows it was put down where it was and not at its old local pose.
        w.Step(DT);
        const auto left = w.Raycast(at + Vector3(0, 10, 0), {0, -1, 0}, 20, ALL_LAYERS, true);
        ASSERT_TRUE(left.has_value());
        EXPECT_EQ(left->collider, rider);
        w.DestroyCollider(rider);
        w.Step(DT);
        EXPECT_FALSE(w.Raycast(at + Vector3(0, 10, 0), {0, -1, 0}, 20, ALL_LAYERS, true));
    }
}

// ---- collisions
// -----------------------------------------------------------------------------------

TEST(PhysicsWorldCollisions, LandingEntersAndLiftingExits) {
    PhysicsWorld w;
    ColliderId ground = AddGround(w);
    // Starts at y = 2 with a half size of 0.5, so its underside has 1.5 to fall before it touches.
    BoxBody box = AddBox(w, {0, 2, 0});
    int landedAt = -1;
    // Stops at the first landing, so the enter is judged in the step it happens. The limit of 100
    // steps is two seconds, and the check after the loop fails if no landing came.
    for (int step = 0; step < 100 && landedAt < 0; ++step) {
        w.Step(DT);
        for (const ContactEvent& e : w.Events()) {
            if (e.kind != ContactKind::CollisionEnter)
                continue;
            EXPECT_EQ(ColliderPair::Of(e.a, e.b), ColliderPair::Of(ground, box.collider));
            ASSERT_FALSE(e.points.empty());
            // Normals point from b towards a; the box sits on top.
            const float up = e.a == box.collider ? 1.0f : -1.0f;
            // The order of a and b in a pair is not fixed, so the sign is worked out first: +1
            // when the box is a, -1 when the ground is.
            EXPECT_NEAR(e.points[0].normal.y, up, 1e-3f);
            EXPECT_NEAR(e.points[0].point.y, 0.0f, 0.05f);
            // The relative velocity is that of a against b. With the box as a it is negative in y,
            // and with the ground as a positive; times the sign above, both read as falling.
            EXPECT_LT(e.relativeVelocity.y * up, 0.0f) << "the box was falling onto the ground";
            landedAt = step;
        }
    }
    ASSERT_GE(landedAt, 0);
    for (int step = 0; step < 20; ++step) {
        w.Step(DT);
        EXPECT_EQ(CountEvents(w, ContactKind::CollisionExit), 0) << "resting contact holds";
    }
    EXPECT_NEAR(w.BodyPose(box.body).position.y, 0.5f, 0.02f);
    // Puts the box far above the ground without passing through the space between. The contact
    // must end in the very next step.
    w.SetBodyPose(box.body, At({0, 50, 0}));
    w.Step(DT);
    EXPECT_EQ(CountEvents(w, ContactKind::CollisionExit), 1);
}

TEST(PhysicsWorldCollisions, LayerMatrixLetsBoxesThrough) {
    PhysicsWorld w;
    AddGround(w);
    // Given as (1, GROUND) and asked for below as (GROUND, 1): the setting holds for the pair in
    // either order.
    w.SetLayerCollision(1, GROUND, false);
    // The two boxes stand 4 apart, so neither can hold up or push the other.
    BoxBody ghost = AddBox(w, {-2, 1, 0}, 1.0f, 1);
    BoxBody solid = AddBox(w, {2, 1, 0}, 1.0f, 2);
    for (int i = 0; i < 100; ++i)
        w.Step(DT);
    EXPECT_LT(w.BodyPose(ghost.body).position.y, -5.0f);
    EXPECT_NEAR(w.BodyPose(solid.body).position.y, 0.5f, 0.02f);
    EXPECT_FALSE(w.LayersCollide(GROUND, 1));
    EXPECT_TRUE(w.LayersCollide(GROUND, 2));
}

TEST(PhysicsWorldCollisions, CompoundRestsOnTheChildWhoseLayerTouchesTheGround) {
    PhysicsWorld w;
    AddGround(w);
    w.SetLayerCollision(1, GROUND, false);
    BodySettings s;
    // With rotation locked the body cannot tip, so its resting height tells which child carries
    // it.
    s.lockRotationX = s.lockRotationY = s.lockRotationZ = true;
    BodyId b = w.CreateBody(s, At({0, 3, 0}));
    w.CreateCollider(Sphere(0.25f, {0, -1.5f, 0}), 1, false, b,
                     Pose{});  // a foot that does not touch
    // The trunk rests with the body at y = 0.5. If the foot were carrying, its lowest point at
    // -1.5 - 0.25 would hold the body at 1.75 instead.
    ColliderId trunk = w.CreateCollider(Box({1, 1, 1}), 2, false, b, Pose{});
    ColliderId lastTouched = 0;
    for (int i = 0; i < 150; ++i) {
        w.Step(DT);
        for (const ContactEvent& e : w.Events())
            if (e.kind == ContactKind::CollisionEnter)
                lastTouched = e.a == trunk || e.b == trunk ? trunk : e.a;
    }
    // At this height the foot is sunk in the ground, from -1.25 to -0.75, which is right because
    // its layer does not meet the ground's.
    EXPECT_NEAR(w.BodyPose(b).position.y, 0.5f, 0.02f);
    EXPECT_EQ(lastTouched, trunk);
}

TEST(PhysicsWorldCollisions, CompoundOnAMeshReportsTheChildThatTouches) {
    PhysicsWorld w;
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    ShapeDesc floor;
    floor.kind = ShapeKind::Mesh;
    floor.mesh = mesh;
    ColliderId ground = w.CreateCollider(floor, GROUND, false, 0, Pose{});
    BodySettings s;
    s.lockRotationX = s.lockRotationY = s.lockRotationZ = true;
    BodyId b = w.CreateBody(s, At({0, 2, 0}));
    w.CreateCollider(Box({1, 1, 1}, {0, 1, 0}), 0, false, b, Pose{});
    // The foot's lowest point is 1 + 0.5 below the body's origin, so the body comes to rest at y =
    // 1.5 and the box above stays clear of the floor.
    ColliderId foot = w.CreateCollider(Sphere(0.5f, {0, -1, 0}), 0, false, b, Pose{});
    std::vector<ColliderPair> touched;
    for (int i = 0; i < 100; ++i) {
        w.Step(DT);
        for (const ContactEvent& e : w.Events())
            if (e.kind == ContactKind::CollisionEnter)
                touched.push_back(ColliderPair::Of(e.a, e.b));
    }
    // The foot lands at x = z = 0, on the diagonal both triangles share. Touching two triangles of
    // one mesh must still be one enter for the pair of colliders.
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], ColliderPair::Of(ground, foot));
    EXPECT_NEAR(w.BodyPose(b).position.y, 1.5f, 0.02f) << "standing on the foot";
}

// ---- forces -------------------------------------------------------------------------------------

TEST(PhysicsWorldForces, MassIndependentModesGiveTheSameMotion) {
    Vector3 ends[2];
    // Tenfold masses with the same pushes: if mass entered the sums, the end points would differ
    // widely.
    const float masses[] = {1.0f, 10.0f};
    for (int i = 0; i < 2; ++i) {
        PhysicsWorld w;
        BodyId b = w.CreateBody(Weightless(masses[i]), At({0, 0, 0}));
        w.CreateCollider(Box({1, 1, 1}), 0, false, b, Pose{});
        w.AddForce(b, {3, 0, 0}, ForceMode::VelocityChange);
        // Read before any step has run, so the push must already be in the velocity.
        EXPECT_FLOAT_EQ(w.Velocity(b).x, 3.0f) << "a velocity change is immediate";
        for (int step = 0; step < 10; ++step) {
            // Given anew before each step because a push of this kind lasts for one step. Ten
            // steps at 2 add up to 2 * 10 * 0.02 = 0.4.
            w.AddForce(b, {0, 0, 2}, ForceMode::Acceleration);
            w.Step(DT);
        }
        EXPECT_NEAR(w.Velocity(b).z, 2.0f * 10 * DT, 1e-5f);
        ends[i] = w.BodyPose(b).position;
    }
    EXPECT_NEAR(ends[0].x, ends[1].x, 1e-5f);
    EXPECT_NEAR(ends[0].z, ends[1].z, 1e-5f);
    // The speed of 3 from the start covers 3 * 0.2 = 0.6 units in the ten steps.
    EXPECT_NEAR(ends[0].x, 3.0f * 10 * DT, 1e-4f);
}

TEST(PhysicsWorldForces, MassDependentModesScaleWithMass) {
    struct Case {
        ForceMode mode;
        float steps;  // how many steps the push lasts
    };
    for (Case c : {Case{ForceMode::Impulse, 0}, Case{ForceMode::Force, 1}}) {
        PhysicsWorld w;
        BodyId light = w.CreateBody(Weightless(1.0f), At({0, 0, 0}));
        BodyId heavy = w.CreateBody(Weightless(10.0f), At({0, 5, 0}));
        w.AddForce(light, {10, 0, 0}, c.mode);
        w.AddForce(heavy, {10, 0, 0}, c.mode);
        w.Step(DT);
        // An impulse of 10 gives mass 1 a speed of 10. A force of 10 acts for one step and gives
        // 10 * 0.02 = 0.2. Mass 10 gets a tenth of either.
        const float expected = c.steps == 0 ? 10.0f : 10.0f * DT;
        EXPECT_NEAR(w.Velocity(light).x, expected, 1e-5f);
        EXPECT_NEAR(w.Velocity(heavy).x, expected / 10.0f, 1e-5f);
        // A second step without new pushes: a force left in the body would double the speed to
        // 0.4.
        w.Step(DT);
        EXPECT_NEAR(w.Velocity(light).x, expected, 1e-5f) << "forces last one step";
    }
}

TEST(PhysicsWorldForces, AngularModesAndRotationLocks) {
    PhysicsWorld w;
    BodySettings s = Weightless(4.0f);
    s.lockRotationX = s.lockRotationZ = true;
    BodyId b = w.CreateBody(s, At({0, 0, 0}));
    // Three different edges and a mass of 4 give a different inertia about each axis, which these
    // two modes must leave out of account.
    w.CreateCollider(Box({1, 2, 3}), 0, false, b, Pose{});
    w.AddTorque(b, {1, 2, 3}, ForceMode::VelocityChange);
    // The locked x and z parts are dropped at once, not at the next step.
    EXPECT_EQ(w.AngularVelocity(b), Vector3(0, 2, 0));
    // Clears the spin so that the reading after the step comes from the acceleration alone.
    w.SetAngularVelocity(b, Vector3(0.0f));
    w.AddTorque(b, {5, 1, 5}, ForceMode::Acceleration);
    w.Step(DT);
    EXPECT_NEAR(w.AngularVelocity(b).y, 1.0f * DT, 1e-5f);
    // Compared exactly: a locked axis has to stay at zero, not merely close to it.
    EXPECT_EQ(w.AngularVelocity(b).x, 0.0f);
    EXPECT_EQ(w.AngularVelocity(b).z, 0.0f);
}

TEST(PhysicsWorldForces, DragFollowsItsLaw) {
    PhysicsWorld w;
    BodySettings s = Weightless();
    s.drag = 2.0f;
    BodyId b = w.CreateBody(s, At({0, 0, 0}));
    w.SetVelocity(b, {10, 0, 0});
    w.Step(DT);
    // The speed is divided by 1 + drag * DT: 10 / 1.04 is about 9.6154. Multiplying by 1 - 0.04
    // would give 9.6, which the tolerance tells apart.
    EXPECT_NEAR(w.Velocity(b).x, 10.0f / (1.0f + 2.0f * DT), 1e-5f);
}

TEST(PhysicsWorldForces, CentreOfMassIsThePivot) {
    PhysicsWorld w;
    BodyId b = w.CreateBody(Weightless(), At({0, 0, 0}));
    w.CreateCollider(Box({1, 1, 1}), 0, false, b, Pose{});
    EXPECT_EQ(w.CenterOfMass(b), Vector3(0.0f));
    // From here on the centre is fixed by hand and no longer follows from the collider, whose own
    // centre is at the body's origin.
    w.SetCenterOfMass(b, Vector3(1, 0, 0));
    EXPECT_EQ(w.BodyPose(b).position, Vector3(0.0f)) << "moving the centre does not move the body";
    // Pi radians per second for fifty steps, one second in all, make half a turn.
    w.SetAngularVelocity(b, {0, Mathf::PI, 0});
    for (int i = 0; i < 50; ++i)
        w.Step(DT);  // half a turn about the centre at x = 1
    EXPECT_NEAR(w.WorldCenterOfMass(b).x, 1.0f, 1e-3f);
    // The origin started 1 to the left of the centre and ends 1 to its right, so it goes from x =
    // 0 to x = 2 while the centre stays put.
    EXPECT_NEAR(w.BodyPose(b).position.x, 2.0f, 1e-2f);
    // Automatic again: the volume centroid of the colliders.
    w.SetCenterOfMass(b, std::nullopt);
    EXPECT_NEAR(glm::length(w.CenterOfMass(b)), 0.0f, 1e-5f);
}

// ---- kinematic bodies and joints ----------------------------------------------------------------

TEST(PhysicsWorldKinematic, PusherShovesADynamicBox) {
    PhysicsWorld w;
    AddGround(w);
    BoxBody box = AddBox(w, {0, 0.5f, 0});
    BodySettings k;
    k.kinematic = true;
    // The pusher covers -2.5 to -1.5 at first and the box starts at -0.5, so it has to cross a gap
    // of 1 before the two meet.
    BodyId pusher = w.CreateBody(k, At({-2, 0.5f, 0}));
    w.CreateCollider(Box({1, 1, 1}), 0, false, pusher, Pose{});
    for (int i = 0; i < 100; ++i) {
        // Moves the pusher 0.04 per step, from -2 to 2 over the hundred steps. The target is set
        // before each step, so that the step can see it as motion and not just a new place.
        w.SetBodyPose(pusher, At({-2 + 0.04f * float(i + 1), 0.5f, 0}));
        w.Step(DT);
        EXPECT_NEAR(w.BodyPose(pusher).position.x, -2 + 0.04f * float(i + 1), 1e-5f)
            << "code places it";
    }
    // The test sets no velocity; it comes from the change of pose: 0.04 / 0.02 = 2 units per
    // second.
    EXPECT_NEAR(w.Velocity(pusher).x, 0.04f / DT, 1e-3f);
    EXPECT_GT(w.BodyPose(box.body).position.x, 1.4f);
    // Both boxes are 1 wide, so their centres should stay about 1 apart; 0.9 leaves room for a
    // little overlap while pushing.
    EXPECT_GT(w.BodyPose(box.body).position.x, w.BodyPose(pusher).position.x + 0.9f);
}

// ---- level static pushes
// ------------------------------------------------------------------------------------

// A shape overlapping a wall (x -1..1, y 0..10) in different places. With the wall's layer set to
// push the shape's layer only level, it is still held back sideways, but never pushed down
// through the wall's bottom or its lower edge, nor lifted over its top edge; other layers and
// other pairs are pushed the shortest way out as always.
TEST(PhysicsWorldStaticPushes, LevelPushesOnlyHoldShapesBackSideways) {
    // WALL is the static layer. FOOT is the body layer whose pushes are made level, and OTHER
    // checks that the setting does not spread to further layers.
    constexpr int WALL = 0, FOOT = 3, OTHER = 4;
    struct Case {
        const char* name;
        Vector3 at;  // centre of the sphere (radius 0.5)
        int layer;
        bool level;  // the wall pushes FOOT only level
        int dx, dy;  // expected sign of the move: -1, 0 (still) or +1
    };
    // Take the lower edge: from (-1.2, -0.2) the nearest point of the wall is (-1, 0), so the
    // shortest way out leads left and down. With level pushes the left part remains. For the
    // bottom face at y = 0.3 the shortest way is straight down, which leaves nothing sideways, so
    // the sphere stays still inside the wall.
    const Case cases[] = {
        {"against the side", {-1.3f, 5, 0}, FOOT, true, -1, 0},
        {"into the bottom face", {0, 0.3f, 0}, FOOT, true, 0, 0},
        {"into the lower edge", {-1.2f, -0.2f, 0}, FOOT, true, -1, 0},
        {"onto the top face", {0, 10.3f, 0}, FOOT, true, 0, 0},
        {"onto the upper edge", {-1.2f, 10.2f, 0}, FOOT, true, -1, 0},
        {"against the side, as always", {-1.3f, 5, 0}, FOOT, false, -1, 0},
        {"into the bottom face, as always", {0, 0.3f, 0}, FOOT, false, 0, -1},
        {"into the lower edge, as always", {-1.2f, -0.2f, 0}, FOOT, false, -1, -1},
        {"onto the upper edge, as always", {-1.2f, 10.2f, 0}, FOOT, false, -1, +1},
        {"into the bottom face, another layer", {0, 0.3f, 0}, OTHER, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        EXPECT_FALSE(w.StaticPushesLevel(WALL, FOOT)) << "off at start";
        w.SetStaticPushesLevel(WALL, FOOT, c.level);
        // Reads the setting back and checks that it holds for one ordered pair of layers, unlike
        // the layer matrix, where the order does not matter.
        EXPECT_EQ(w.StaticPushesLevel(WALL, FOOT), c.level);
        EXPECT_FALSE(w.StaticPushesLevel(WALL, OTHER));
        EXPECT_FALSE(w.StaticPushesLevel(FOOT, WALL)) << "one way: static layer, body layer";
        w.CreateCollider(Box({2, 10, 10}), WALL, false, 0, At({0, 5, 0}));
        // The shape rides on a body with another child far away, as a foot does on its racer.
        const BodyId b = w.CreateBody(Weightless(), At(c.at));
        w.CreateCollider(Sphere(0.5f), c.layer, false, b, Pose{});
        // Forty units up it is clear of the wall, whose top is at 10, so the sphere alone decides
        // how the body moves. The push rule thus has to go by the touching child's layer and not
        // by the body's other child.
        w.CreateCollider(Box({1, 1, 1}), 1, false, b, At({0, 40, 0}));
        for (int i = 0; i < 5; ++i)
            w.Step(DT);
        const Vector3 moved = w.BodyPose(b).position - c.at;
        // Reduces a move to its direction. Anything within 0.001 counts as still, so rounding in
        // the solver does not read as a push.
        auto sign = [](float d) { return d > 1e-3f ? 1 : d < -1e-3f ? -1 : 0; };
        EXPECT_EQ(sign(moved.x), c.dx) << "moved " << moved.x << ", " << moved.y;
        EXPECT_EQ(sign(moved.y), c.dy) << "moved " << moved.x << ", " << moved.y;
    }
}

// A body hangs from a hip, and the hip is fixed to the world. A small knock has to be carried by
// the joints, and a large one must break the weaker joint and leave the stronger.
TEST(PhysicsWorldJoints, FixedJointHoldsSmallImpulseAndBreaksUnderLargeOne) {
    PhysicsWorld w;
    BodyId hip = w.CreateBody(Weightless(), At({0, 5, 0}));
    w.CreateCollider(Box({1, 1, 1}), 0, false, hip, Pose{});
    BodyId body = w.CreateBody(Weightless(), At({0, 4, 0}));
    w.CreateCollider(Box({1, 1, 1}), 0, false, body, Pose{});
    // Body 0 as the partner fixes the hip to the world. The torque limits here are infinite, so
    // that force alone can break a joint.
    JointId toWorld = w.CreateFixedJoint(hip, 0, 1000.0f, std::numeric_limits<float>::infinity());
    JointId hipJoint =
        w.CreateFixedJoint(body, hip, 200.0f, std::numeric_limits<float>::infinity());

    w.AddForce(body, {1, 0, 0}, ForceMode::Impulse);  // about 50 newtons over one step
    for (int i = 0; i < 20; ++i)
        w.Step(DT);
    // An impulse of 1 spread over one step is 1 / 0.02 = 50, well below this joint's limit of 200.
    EXPECT_TRUE(w.JointExists(hipJoint));
    EXPECT_NEAR(w.BodyPose(body).position.x, 0.0f, 0.02f);
    EXPECT_NEAR(w.BodyPose(body).position.y, 4.0f, 0.02f);

    w.AddForce(body, {20, 0, 0}, ForceMode::Impulse);  // about 1000 newtons
    w.Step(DT);
    // An impulse of 20 gives 20 / 0.02 = 1000, five times the limit. The list must name this joint
    // alone, while the hip's joint to the world survives.
    ASSERT_EQ(w.BrokenJoints().size(), 1u);
    EXPECT_EQ(w.BrokenJoints()[0], hipJoint);
    EXPECT_FALSE(w.JointExists(hipJoint));
    EXPECT_TRUE(w.JointExists(toWorld));
    for (int i = 0; i < 10; ++i)
        w.Step(DT);
    EXPECT_GT(w.BodyPose(body).position.x, 1.0f) << "free once the joint is gone";
    EXPECT_NEAR(w.BodyPose(hip).position.x, 0.0f, 0.05f);
}

TEST(PhysicsWorldJoints, BreakTorqueIsMeasuredAtTheAnchor) {
    PhysicsWorld w;
    BodyId b = w.CreateBody(Weightless(), At({0, 0, 0}));
    w.CreateCollider(Box({1, 1, 1}), 0, false, b, Pose{});
    // The force limit is infinite this time, so the torque limit of 5 is what is tested.
    JointId j = w.CreateFixedJoint(b, 0, std::numeric_limits<float>::infinity(), 5.0f);
    // Over one step this is 0.01 / 0.02 = 0.5, a tenth of the limit. The later push of 1 makes 50,
    // ten times the limit.
    w.AddTorque(b, {0, 0.01f, 0}, ForceMode::Impulse);
    w.Step(DT);
    EXPECT_TRUE(w.JointExists(j));
    w.AddTorque(b, {0, 1.0f, 0}, ForceMode::Impulse);
    w.Step(DT);
    EXPECT_FALSE(w.JointExists(j));
}

// ---- determinism
// ------------------------------------------------------------------------------------

TEST(PhysicsWorldDeterminism, SameCallsGiveBitIdenticalPoses) {
    // Builds and runs the same scene from nothing each time. The world lives inside the call, so
    // nothing can carry over from the first run to the second.
    auto run = [] {
        PhysicsWorld w;
        AddGround(w);
        std::vector<BodyId> bodies;
        for (int i = 0; i < 30; ++i) {
            // Offsets the boxes unevenly so that they land on each other, tip and scatter, giving
            // the solver many contacts to order. Box 4, for example, starts at (0.7, 5.4, 1.2).
            // The 1.1 between heights keeps boxes of size 1 from overlapping at the start.
            const Vector3 at(float(i % 3) * 0.7f, 1.0f + float(i) * 1.1f, float(i % 5) * 0.3f);
            bodies.push_back(AddBox(w, at, 1.0f, 0, 1.0f + float(i % 4)).body);
        }
        for (int step = 0; step < 200; ++step)
            w.Step(DT);
        std::vector<Pose> poses;
        for (BodyId b : bodies)
            poses.push_back(w.BodyPose(b));
        return poses;
    };
    const std::vector<Pose> a = run(), b = run();
    // Has to hold before the comparison below, which reads as many bytes from the second list as
    // the first one has.
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, not values within a tolerance, so a difference in the last bit of any number
    // fails.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Pose)), 0);
}
