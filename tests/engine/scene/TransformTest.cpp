/*
 * Checks that world placement, hierarchy lookups and change stamps stay right while objects are
 * moved, reparented and switched off. The tests build small parent and child chains, change one
 * transform, and read others that depend on it. Much of this concerns values that are brought up
 * to date only when read, so the order of reads and moves within a test is part of what it checks
 * and must not be rearranged.
 */
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "TestMath.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPlacementThroughParents) {
    GameObject* p = GameObject::Create("P");
    p->GetTransform()->SetPosition(Vector3(10, 0, 0));
    p->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
    p->GetTransform()->SetLocalScale(Vector3(2));
    GameObject* c = GameObject::Create("C", p->GetTransform());
    c->GetTransform()->SetLocalPosition(Vector3(1, 0, 0));
    // +X under a 90° turn about up is −Z, scaled by two.
    ExpectNear(c->GetTransform()->Position(), Vector3(10, 0, -2));
    // The child has no turn of its own, so its forward +Z becomes +X under the parent's 90
    // degrees.
    ExpectNear(c->GetTransform()->Forward(), Vector3(1, 0, 0));
    // The way back: taking off the parent's position leaves (0, 0, -2), undoing the turn gives (2,
    // 0, 0), and dividing by the scale of 2 gives (1, 0, 0).
    ExpectNear(p->GetTransform()->InverseTransformPoint(Vector3(10, 0, -2)), Vector3(1, 0, 0));
    ExpectNear(c->GetTransform()->LossyScale(), Vector3(2));
    // The child's position has already been read, so a stored world position that was not marked
    // stale would still give x = 10 below.
    p->GetTransform()->SetPosition(Vector3(0));
    ExpectNear(c->GetTransform()->Position(), Vector3(0, 0, -2));
}

TEST_F(TransformTest, SetParentKeepingOrNotKeepingWorldPlacement) {
    GameObject* p = GameObject::Create("P");
    p->GetTransform()->SetPosition(Vector3(5, 0, 0));
    p->GetTransform()->SetRotation(Quat::Euler(0, 45, 0));
    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetPosition(Vector3(1, 2, 3));
    // With true the world position stays and the local one is recalculated; with false, as for b
    // below, the local numbers stay and the object moves in the world.
    a->GetTransform()->SetParent(p->GetTransform(), true);
    ExpectNear(a->GetTransform()->Position(), Vector3(1, 2, 3));
    GameObject* b = GameObject::Create("B");
    b->GetTransform()->SetPosition(Vector3(1, 2, 3));
    b->GetTransform()->SetParent(p->GetTransform(), false);
    ExpectNear(b->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(p->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(p->GetTransform()->GetChild(1), b->GetTransform());
    // Children are ordered as they were attached, a and then b, so index 0 puts b in front of a.
    b->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(p->GetTransform()->GetChild(0), b->GetTransform());
    // Leaving out the second argument keeps the world position, and the detached object remains in
    // the scene it was in.
    a->GetTransform()->SetParent(nullptr);
    ExpectNear(a->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(a->GetScene(), p->GetScene());
}

TEST_F(TransformTest, ComponentsFoundInChildrenAndParentsIncludingInactive) {
    // Local to this test and not registered by name, so the lookups here can rest only on the C++
    // type.
    struct Marker : Component {};
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", mid->GetTransform());
    auto* m = leaf->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    // The search upwards starts at the object itself, so the leaf's own transform is found before
    // Mid's.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->GetTransform());
    // Only Mid is switched off, yet the leaf below it counts as inactive too. Passing true to the
    // lookups includes such objects, and Find by path reaches them without being asked.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
    EXPECT_EQ(root->GetTransform()->Find("Mid/Leaf"), leaf->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("Mid/Nope"), nullptr);
}

TEST_F(TransformTest, ChangeStampMovesWithAnyParent) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->GetTransform());
    uint64_t before = c->GetTransform()->ChangeStamp();
    p->GetTransform()->SetPosition(Vector3(1, 0, 0));
    EXPECT_NE(c->GetTransform()->ChangeStamp(), before);
    uint64_t mid = c->GetTransform()->ChangeStamp();
    // No position is read between the two moves, so an early exit for an already stale transform
    // would leave the child's stamp unchanged and a caller comparing stamps would miss this move.
    p->GetTransform()->SetPosition(Vector3(2, 0, 0));  // still dirty: the stamp moves anyway
    EXPECT_NE(c->GetTransform()->ChangeStamp(), mid);
    // A sibling's or a child's own move leaves the others' stamps alone.
    GameObject* s = GameObject::Create("S", p->GetTransform());
    GameObject* g = GameObject::Create("G", c->GetTransform());
    // Both stamps are taken after S and G exist, so adding children cannot be mistaken for an
    // effect of the move.
    const uint64_t sibling = s->GetTransform()->ChangeStamp();
    const uint64_t parent = p->GetTransform()->ChangeStamp();
    g->GetTransform()->SetLocalPosition(Vector3(0, 1, 0));
    EXPECT_EQ(s->GetTransform()->ChangeStamp(), sibling);
    EXPECT_EQ(p->GetTransform()->ChangeStamp(), parent);
    EXPECT_NE(g->GetTransform()->ChangeStamp(), parent);
}

TEST_F(TransformTest, ChangeStampsReadInAnyOrderFollowEveryMove) {
    // An arm with a hand and a finger, and a second arm; every stamp is read, leaves first and
    // roots first, between the moves.
    GameObject* root = GameObject::Create("Root");
    GameObject* arm = GameObject::Create("Arm", root->GetTransform());
    GameObject* hand = GameObject::Create("Hand", arm->GetTransform());
    GameObject* finger = GameObject::Create("Finger", hand->GetTransform());
    GameObject* other = GameObject::Create("Other", root->GetTransform());
    const std::vector<Transform*> all = {root->GetTransform(), arm->GetTransform(),
                                         hand->GetTransform(), finger->GetTransform(),
                                         other->GetTransform()};
    // Reads the stamps in either direction but stores each at its object's own index, so results
    // from both directions can be compared directly. With five transforms, leaves first begins at
    // index 4.
    auto read = [&](bool leavesFirst) {
        std::vector<uint64_t> v(all.size());
        for (size_t k = 0; k < all.size(); ++k) {
            const size_t i = leavesFirst ? all.size() - 1 - k : k;
            v[i] = all[i]->ChangeStamp();
        }
        return v;
    };
    struct Move {
        const char* name;
        std::function<void()> move;
        // One flag for each entry of all, in the same order; true means the stamp must differ
        // after the move.
        std::vector<bool> changed;  // root, arm, hand, finger, other
    };
    // The rows run in turn on the same objects, so their order matters. Once the hand hangs from
    // the other arm, moving the first arm may change only that arm's stamp, whereas earlier it
    // would have changed hand and finger too.
    const Move moves[] = {
        {"root turned",
         [&] {
             root->GetTransform()->SetLocalEulerAngles({0, 30, 0});
         },
         {true, true, true, true, true}},
        {"hand moved",
         [&] {
             hand->GetTransform()->SetLocalPosition({0, 1, 0});
         },
         {false, false, true, true, false}},
        {"finger scaled",
         [&] {
             finger->GetTransform()->SetLocalScale({2, 2, 2});
         },
         {false, false, false, true, false}},
        {"other arm moved",
         [&] {
             other->GetTransform()->SetPosition({3, 0, 0});
         },
         {false, false, false, false, true}},
        {"hand handed to the other arm",
         [&] { hand->GetTransform()->SetParent(other->GetTransform()); },
         {false, false, true, true, false}},
        {"arm moved without its hand",
         [&] {
             arm->GetTransform()->SetLocalPosition({0, 0, 2});
         },
         {false, true, false, false, false}},
        {"nothing moved", [] {}, {false, false, false, false, false}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        // Reading everything first brings the stamps up to date, so a difference found later comes
        // from this row's move alone.
        const std::vector<uint64_t> before = read(true);
        EXPECT_EQ(read(false), before) << "reading does not change a stamp";
        m.move();
        // Both passes compare with the same earlier values, so the second also shows that the
        // first pass of reads changed nothing.
        for (bool leavesFirst : {true, false}) {
            const std::vector<uint64_t> after = read(leavesFirst);
            for (size_t i = 0; i < all.size(); ++i)
                EXPECT_EQ(after[i] != before[i], m.changed[i]) << all[i]->GetGameObject()->Name();
        }
    }
}

TEST_F(TransformTest, ChildrenFollowAParentMovedWhileTheyWerePartlyReadBack) {
    // Positions and rotations are brought up to date separately: a child whose rotation was
    // read (but not its position) must still follow every later move of a parent.
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->GetTransform());
    GameObject* g = GameObject::Create("G", c->GetTransform());
    c->GetTransform()->SetLocalPosition(Vector3(1, 0, 0));
    g->GetTransform()->SetLocalPosition(Vector3(0, 0, 1));
    ExpectNear(g->GetTransform()->Forward(), Vector3(0, 0, 1));  // rotation read, position not
    p->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
    ExpectNear(g->GetTransform()->Forward(), Vector3(1, 0, 0));
    // Under the 90 degree turn, c's local (1, 0, 0) becomes (0, 0, -1) and g's offset (0, 0, 1)
    // becomes (1, 0, 0), which add up to (1, 0, -1).
    ExpectNear(g->GetTransform()->Position(), Vector3(1, 0, -1));
    ExpectNear(c->GetTransform()->Position(), Vector3(0, 0, -1));  // position read, rotation not
    p->GetTransform()->SetRotation(Quat::Euler(0, 180, 0));
    ExpectNear(g->GetTransform()->Forward(), Vector3(0, 0, -1));
    // At 180 degrees the two offsets are (-1, 0, 0) and (0, 0, -1). Keeping either from the
    // earlier reads would give another sum.
    ExpectNear(g->GetTransform()->Position(), Vector3(-1, 0, -1));
    // A pure move after the turns: g must rise by 5 and keep its turned offset.
    p->GetTransform()->SetPosition(Vector3(0, 5, 0));
    ExpectNear(g->GetTransform()->Position(), Vector3(-1, 5, -1));
}

}  // namespace
