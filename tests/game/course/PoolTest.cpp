/*
 * Checks a pool that fills itself with inactive copies of a template component, hands them out
 * switched on and takes them back in a queue. The fixture supplies the inactive template and two
 * parents, one for idle copies and one for copies in use, and each test builds its own pools from
 * them. Elements go from the idle parent to the caller and return to the end of the queue. The
 * tests cover what happens when the queue runs dry, when an element is returned twice or destroyed
 * while idle, and when the pool is cleared.
 */
#include <vector>

#include "CourseFixture.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Transform.h"
#include "game/course/Pool.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using TBGameplay::Pool;

namespace {
class PoolCrate : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PoolCrate>& t) { ENGINE_FIELD(t, m_weight); }
    float m_weight = 1.0f;
};
ENGINE_REGISTER_COMPONENT(PoolCrate);
}  // namespace

class PoolTest : public CourseTest {
protected:
    void SetUp() override {
        CourseTest::SetUp();
        GameObject* original = GameObject::Create("Crate");
        m_template = original->AddComponent<PoolCrate>();
        // Differs from the default of 1, so a copy that did not take over the template's field
        // shows up.
        m_template->m_weight = 4.0f;
        original->SetActive(false);  // a template waiting off-screen
        m_idle = GameObject::Create("Idle")->GetTransform();
        // The two parents stand at different places so that keeping the world position and keeping
        // the local position give different numbers.
        m_idle->SetPosition(Vector3(0, -50, 0));
        m_stage = GameObject::Create("Stage")->GetTransform();
        m_stage->SetPosition(Vector3(5, 0, 0));
    }
    PoolCrate* m_template = nullptr;
    engine::Transform* m_idle = nullptr;
    engine::Transform* m_stage = nullptr;
};

TEST_F(PoolTest, FillsWithInactiveCopiesHandedOutInCreationOrder) {
    for (bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "dynamic" : "fixed");
        Pool pool(dynamic, m_template, 3, m_idle);
        ASSERT_EQ(m_idle->ChildCount(), 3);
        std::vector<GameObject*> made;
        for (int i = 0; i < 3; ++i) {
            GameObject* go = m_idle->GetChild(i)->GetGameObject();
            EXPECT_EQ(go->Name(), "Crate");
            EXPECT_FALSE(go->ActiveSelf());
            EXPECT_FLOAT_EQ(go->GetComponent<PoolCrate>()->m_weight, 4.0f);
            // Noted before anything is handed out, as the reference for the order in which
            // elements must come.
            made.push_back(go);
        }
        for (int i = 0; i < 3; ++i) {
            PoolCrate* c = pool.GetElement<PoolCrate>();
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->GetGameObject(), made[size_t(i)]);
            EXPECT_TRUE(c->GetGameObject()->ActiveSelf());
        }
        // All three copies are out: a dynamic pool makes another under the default parent, a fixed
        // one returns null.
        PoolCrate* fourth = pool.GetElement<PoolCrate>();
        if (dynamic) {
            ASSERT_NE(fourth, nullptr);
            EXPECT_EQ(fourth->GetGameObject()->Name(), "Crate");
            EXPECT_TRUE(fourth->GetGameObject()->ActiveSelf());
            EXPECT_EQ(fourth->GetTransform()->Parent(), m_idle);
        } else {
            EXPECT_EQ(fourth, nullptr);
        }
        // Runs backwards because destroying a child at once shifts the ones after it. The idle
        // parent must be empty again for the second pass, which expects exactly 3 children.
        for (int i = m_idle->ChildCount() - 1; i >= 0; --i)
            engine::Engine::DestroyImmediate(m_idle->GetChild(i)->GetGameObject());
    }
}

TEST_F(PoolTest, ReturnedElementsComeBackFirstInFirstOut) {
    Pool pool(false, m_template, 2, m_idle);
    PoolCrate* a = pool.GetElement<PoolCrate>(m_stage, true);
    PoolCrate* b = pool.GetElement<PoolCrate>(m_stage, true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(pool.IdleCount(), 0);
    b->GetTransform()->SetPosition(Vector3(1, 2, 3));
    // Returned as b, then a, so a queue gives b next where a stack would give a.
    pool.ReturnElement(b);
    pool.ReturnElement(a);
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(b->GetTransform()->Parent(), m_idle);
    ExpectNear(b->GetTransform()->Position(), Vector3(1, 2, 3));  // world placement kept
    // Passing false keeps the local position. World (1, 2, 3) under the idle parent at y -50 is
    // local (1, 52, 3), and that stays the same under the stage. Passing true would have given
    // (-4, 2, 3).
    EXPECT_EQ(pool.GetElement<PoolCrate>(m_stage, false), b);
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(b->GetTransform()->Parent(), m_stage);
    ExpectNear(b->GetTransform()->LocalPosition(), Vector3(1, 52, 3));  // local placement kept
    // No parent means the default parent.
    PoolCrate* again = pool.GetElement<PoolCrate>(nullptr, true);
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->GetTransform()->Parent(), m_idle);
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
}

TEST_F(PoolTest, ReturningTwiceQueuesOnce) {
    Pool pool(false, m_template, 1, m_idle);
    PoolCrate* a = pool.GetElement<PoolCrate>();
    LogCapture log;
    pool.ReturnElement(a);
    // The second return must be refused with an error. Queued twice, the same crate would go to
    // two callers at once, which the null from the last request rules out.
    pool.ReturnElement(a);
    EXPECT_TRUE(log.Contains("returned twice", LogLevel::Error));
    EXPECT_EQ(pool.IdleCount(), 1);
    EXPECT_EQ(pool.GetElement<PoolCrate>(), a);
    EXPECT_EQ(pool.GetElement<PoolCrate>(), nullptr);
}

TEST_F(PoolTest, ElementsDestroyedWhileIdleAreSkipped) {
    Pool pool(false, m_template, 2, m_idle);
    // Destroyed behind the pool's back while first in the queue, so the next request has to pass
    // over it and reach the second copy.
    engine::Engine::DestroyImmediate(m_idle->GetChild(0)->GetGameObject());
    PoolCrate* survivor = pool.GetElement<PoolCrate>();
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(pool.GetElement<PoolCrate>(), nullptr);
}

TEST_F(PoolTest, ClearDestroysTheIdleCopiesOnly) {
    Pool empty(false, m_template, 0, m_idle);
    empty.Clear();
    EXPECT_EQ(empty.IdleCount(), 0);

    // Dynamic, so that the request after Clear can make a new copy from the template; a fixed pool
    // would have none left to give.
    Pool pool(true, m_template, 3, m_idle);
    PoolCrate* out = pool.GetElement<PoolCrate>(m_stage, true);
    pool.Clear();
    EXPECT_EQ(pool.IdleCount(), 0);
    // Gives the destroyed copies a frame to leave the hierarchy before the children are counted.
    Frames(1);
    EXPECT_EQ(m_idle->ChildCount(), 0) << "no empty husks are left behind";
    EXPECT_EQ(out->GetTransform()->Parent(), m_stage) << "an element handed out stays";
    // A growing pool still works after clearing.
    EXPECT_NE(pool.GetElement<PoolCrate>(), nullptr);
}
