/*
 * Checks when component hooks run by having Recorder components append "name.hook" lines to a
 * shared log, which is compared with the exact expected order. Objects are created, switched,
 * reparented or destroyed between calls to Frames, so the log shows which hooks fire at once and
 * which wait for the frame. Other tests read flags, weak references or the type's hook pointers
 * instead. The last test compares the registered engine systems with the order table.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Sequence.h"
#include "engine/core/SystemOrder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCameraSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
// Shared by the Recorders of a test. SetUp empties it, and tests clear it again between stages so
// that an expectation covers only what happened since.
std::vector<std::string> g_log;

// Turns hook calls into text that can be compared. The object's name is part of the entry, so
// calls on several objects can be told apart in one log.
class Recorder : public Component {
public:
    void Awake() { g_log.push_back(Tag("Awake")); }
    void OnEnable() { g_log.push_back(Tag("OnEnable")); }
    void Start() { g_log.push_back(Tag("Start")); }
    void FixedUpdate() { g_log.push_back(Tag("FixedUpdate")); }
    // Logs before running the callback, so whatever the callback triggers appears after this
    // object's own Update entry.
    void Update() {
        g_log.push_back(Tag("Update"));
        if (onUpdate)
            onUpdate(this);
    }
    void LateUpdate() { g_log.push_back(Tag("LateUpdate")); }
    void OnDisable() { g_log.push_back(Tag("OnDisable")); }
    void OnDestroy() { g_log.push_back(Tag("OnDestroy")); }
    std::string Tag(const char* hook) const { return Name() + "." + hook; }
    std::function<void(Recorder*)> onUpdate;
};

/// Has no per-frame hook at all.
class Quiet : public Component {
public:
    int m_value = 0;
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    g_log.clear();
    // Two frames of 1/60 s: the 0.02 s accumulator gives no step in the first, one in the second.
    Frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate",
                                               "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    g_log.clear();
    go->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnDisable"}));
    Frames(1);
    // Still only the OnDisable entry: an inactive object gets no frame hooks.
    EXPECT_EQ(g_log.size(), 1u);
    g_log.clear();
    Engine::Destroy(go);
    EXPECT_TRUE(g_log.empty()) << "destruction waits for the end of the frame";
    Frames(1);
    // OnDisable is not repeated, since the object was already inactive when it was destroyed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnDestroy"}));
}

// 60 frames of 1/60 s make 1 s, and 1 / 0.02 gives 50 steps. The time left over after a step has
// to carry into the next frame, or the count would fall short. The 0.1 s frame then gives 0.1 /
// 0.02 = 5 steps at once.
TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
    GameObject::Create("A")->AddComponent<Recorder>();
    Frames(60);  // one second
    auto steps = std::count(g_log.begin(), g_log.end(), "A.FixedUpdate");
    EXPECT_EQ(steps, 50);
    g_log.clear();
    Frames(1, 0.1f);  // a long frame runs several steps
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "A.FixedUpdate"), 5);
}

// Changes the scene while the update pass is running. The object created inside the callback gets
// Awake and OnEnable immediately, then Start and LateUpdate in the same frame, but its first
// Update comes a frame later. The spawner keeps its LateUpdate because Destroy acts only at the
// end of the frame.
TEST_F(LifecycleTest, InstantiateAndDestroyDuringUpdate) {
    GameObject* spawner = GameObject::Create("S");
    auto* rec = spawner->AddComponent<Recorder>();
    Ref<GameObject> spawned;
    rec->onUpdate = [&](Recorder* self) {
        self->onUpdate = nullptr;
        GameObject* b = GameObject::Create("B");
        b->AddComponent<Recorder>();
        spawned = b;
        Engine::Destroy(self->GetGameObject());
    };
    g_log.clear();
    Frames(1);
    // B woke and enabled at once, but its first frame hook and update wait for the next frame;
    // S still finished its frame before being destroyed at the end of it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"S.Start", "S.Update", "B.Awake", "B.OnEnable",
                                               "B.Start", "S.LateUpdate", "B.LateUpdate",
                                               "S.OnDisable", "S.OnDestroy"}));
    g_log.clear();
    Frames(1);
    // The second frame brings the accumulated time to 2/60 s, about 0.033, which is past 0.02,
    // hence one fixed step ahead of Update. Nothing of S is left in the log.
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.FixedUpdate", "B.Update", "B.LateUpdate"}));
    EXPECT_TRUE(spawned);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndDisabledComponentsStayOff) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    auto* rec = child->AddComponent<Recorder>();
    // Adding a component under an inactive parent runs no hook, not even Awake; activating the
    // parent runs both at once.
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    g_log.clear();
    rec->SetEnabled(false);
    Frames(1);
    // Start is missing too, because the component was disabled before its first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable"}));
}

// No frame is run here: the hooks fire and the references turn empty before DestroyImmediate
// returns. Only the child carries a Recorder, so the log also proves that destruction goes down
// the hierarchy.
TEST_F(LifecycleTest, DestroyImmediateRunsHooksAndRefsGoMissing) {
    GameObject* go = GameObject::Create("A");
    GameObject* child = GameObject::Create("Child", go->GetTransform());
    Ref<Recorder> rec = child->AddComponent<Recorder>();
    Ref<GameObject> ref = go;
    g_log.clear();
    Engine::DestroyImmediate(go);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Child.OnDisable", "Child.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    EXPECT_EQ(rec.Get(), nullptr);
    // A new object in the reused slot does not revive the old reference.
    GameObject::Create("Reuse")->AddComponent<Quiet>();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyAfterDelay) {
    Ref<GameObject> go = GameObject::Create("A");
    Engine::Destroy(go.Get(), 0.5f);
    Frames(29);
    EXPECT_TRUE(go);
    Frames(2);
    EXPECT_FALSE(go);
}

// B is a child of A, so the calls have to reach nested objects as well as roots. No frame is run
// in between: the flags are set by the time SetPaused and Quit return.
TEST_F(LifecycleTest, PauseAndQuitReachEveryComponent) {
    struct Pausable : Component {
        void OnApplicationPause(bool p) { paused = p; }
        void OnApplicationQuit() { quit = true; }
        bool paused = false, quit = false;
    };
    auto* a = GameObject::Create("A")->AddComponent<Pausable>();
    auto* b = GameObject::Create("B", a->GetTransform())->AddComponent<Pausable>();
    Engine::Get().SetPaused(true);
    EXPECT_TRUE(a->paused && b->paused);
    Engine::Get().Quit();
    EXPECT_TRUE(a->quit && b->quit);
}

// A type's hook pointer is null when its class has no such hook, which is how a component without
// per-frame work can be told from one that must be called.
TEST_F(LifecycleTest, OnlyComponentsWithAHookAreCalled) {
    EXPECT_EQ(TypeOf<Quiet>().update, nullptr);
    EXPECT_EQ(TypeOf<Quiet>().fixedUpdate, nullptr);
    EXPECT_NE(TypeOf<Recorder>().update, nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    g_log.clear();
    go->GetTransform()->SetParent(off->GetTransform());
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnDisable"}));
    EXPECT_FALSE(go->ActiveInHierarchy());
    // The object's own active flag is left alone; only its state within the hierarchy follows the
    // new parent.
    EXPECT_TRUE(go->ActiveSelf());
}

}  // namespace

// The systems run in the one table's order, whatever order their files were linked in.
TEST(SystemOrderTest, SystemsRunInTheTableOrderEachOnce) {
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    std::set<std::string_view> names(SYSTEM_ORDER.begin(), SYSTEM_ORDER.end());
    EXPECT_EQ(names.size(), SYSTEM_ORDER.size()) << "no two systems share a place";
    const auto& all = EngineSystems::All();
    ASSERT_EQ(all.size(), SYSTEM_ORDER.size()) << "every listed system is registered";
    // Gives a system's position in the run order, or all.size() when it is not in there.
    auto at = [&](EngineSystem* s) { return std::find(all.begin(), all.end(), s) - all.begin(); };
    // Written out by hand rather than derived from the table, so a change of order there has to be
    // repeated here. The entries are matched from position 0 upwards.
    const std::vector<EngineSystem*> expected = {EngineSystems::Get<VirtualCameraSystem>(),
                                                 EngineSystems::Get<PhysicsSystem>(),
                                                 EngineSystems::Get<AnimationSystem>(),
                                                 EngineSystems::Get<NavigationSystem>(),
                                                 EngineSystems::Get<UISystem>(),
                                                 EngineSystems::Get<AudioSystem>(),
                                                 EngineSystems::Get<RenderSystem>()};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(expected[i], nullptr) << SYSTEM_ORDER[i];
        EXPECT_EQ(at(expected[i]), std::ptrdiff_t(i)) << SYSTEM_ORDER[i];
    }
}
