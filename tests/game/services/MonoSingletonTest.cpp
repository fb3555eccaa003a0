/*
 * Follows a MonoSingleton from creation through scene loads and duplicates to its replacement and
 * the end of the application. Instances come about in two ways, by a first read of Instance or by
 * AddComponent on an object in the scene, and both lead to Init. The counters are static and
 * outlive a test, so a test that reads one sets it to zero first.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/MonoSingleton.h"

using namespace engine;

namespace SingletonTests {

/// Counts its initialisations; Init reads Instance() as some services do.
class Counter final : public TBCore::MonoSingleton<Counter> {
public:
    // m_sawSelf becomes true only if the instance is registered before Init runs. The value 10
    // tells an initialised object from a fresh one, which holds 0.
    void Init() override {
        ++s_inits;
        m_sawSelf = Instance() == this;
        m_value = 10;
    }
    static inline int s_inits = 0;
    bool m_sawSelf = false;
    int m_value = 0;
};

class Placed final : public TBCore::MonoSingleton<Placed> {
public:
    void Init() override { ++s_inits; }
    static inline int s_inits = 0;
    int m_state = 0;
};

class Quitting final : public TBCore::MonoSingleton<Quitting> {
public:
    void Init() override {}
};

}  // namespace SingletonTests

using SingletonTests::Counter;
using SingletonTests::Placed;
using SingletonTests::Quitting;

class MonoSingletonTest : public ServicesTest {};

TEST_F(MonoSingletonTest, FirstReadCreatesAPersistentInstanceNamedAfterTheType) {
    Counter::s_inits = 0;
    Counter* counter = Counter::Instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Name(), "SingletonTests.Counter");
    EXPECT_EQ(Counter::s_inits, 1);
    EXPECT_TRUE(counter->m_sawSelf);
    EXPECT_TRUE(Counter::isTemporaryInstance);
    EXPECT_TRUE(counter->GetGameObject()->GetScene()->IsPersistent());
    EXPECT_EQ(Counter::Instance(), counter);
    counter->Touch();
    // The first read has already initialised the instance, so the frames that follow must not do
    // it again.
    Frames(2);
    EXPECT_EQ(Counter::s_inits, 1);

    // Scene loads keep it.
    Ref<GameObject> sceneObject(GameObject::Create("InTheScene"));
    // The plain object is the control: its Ref turning false shows that the load did destroy what
    // was in the scene.
    LoadEmptySceneAlone();
    EXPECT_FALSE(sceneObject);
    EXPECT_EQ(Counter::Instance(), counter);
    EXPECT_EQ(counter->m_value, 10);
}

TEST_F(MonoSingletonTest, APlacedInstanceWinsAndALaterCopyRemovesItself) {
    Placed::s_inits = 0;
    // The flag is static as well, so it is cleared here before the test checks that a placed
    // instance leaves it false.
    Placed::isTemporaryInstance = false;
    GameObject* first = GameObject::Create("Services");
    Placed* placed = first->AddComponent<Placed>();
    EXPECT_EQ(Placed::s_inits, 1);
    placed->m_state = 42;
    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_FALSE(Placed::isTemporaryInstance);

    GameObject* later = GameObject::Create("LaterScene");
    Ref<GameObject> laterRef(later);
    // Held by Ref because the copy is destroyed during the next frame, while the object that
    // carried it lives on. The count staying at 1 shows that the copy never ran Init.
    Ref<Placed> copy(later->AddComponent<Placed>());
    Frames(1);
    EXPECT_FALSE(copy) << "the copy is removed on creation";
    ASSERT_TRUE(laterRef) << "its object stays";
    EXPECT_EQ(later->GetComponent<Placed>(), nullptr);
    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_EQ(placed->m_state, 42);
    EXPECT_EQ(Placed::s_inits, 1);
}

TEST_F(MonoSingletonTest, ADestroyedInstanceIsReplacedAndInitialisedAgain) {
    Counter::s_inits = 0;
    Counter* first = Counter::Instance();
    // Destroyed at once, not at the end of the frame, so that the very next read already has to
    // build a new instance.
    Engine::DestroyImmediate(first->GetGameObject());
    Counter* second = Counter::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Counter::s_inits, 2);
    EXPECT_EQ(second->m_value, 10);
}

TEST_F(MonoSingletonTest, NothingIsCreatedOnceTheApplicationQuits) {
    // Read before Quit, since afterwards a first read would create nothing.
    Quitting* instance = Quitting::Instance();
    Engine::Get().Quit();
    EXPECT_EQ(Quitting::Instance(), instance) << "a live instance is still handed out";
    Engine::DestroyImmediate(instance->GetGameObject());
    // Counted after the old instance is gone, so an equal count shows that the null result left no
    // half-made object behind.
    const size_t objects = Object::LiveCount();
    EXPECT_EQ(Quitting::Instance(), nullptr);
    EXPECT_EQ(Object::LiveCount(), objects);
}
