// Decorative motions and the small trigger and helper pieces of the course.
#include <cmath>

#include "EngineFixture.h"
#include "TestMath.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/ColliderExtension.h"
#include "game/course/EventPropagator.h"
#include "game/course/ExecuteOnTrigger.h"
#include "game/course/KillMePlease.h"
#include "game/course/Oscillate.h"
#include "game/course/Rotate.h"
#include "game/course/SceneObjectExtensions.h"
#include "game/course/Wobbler.h"

using namespace engine;

namespace {

/// Counts the calls wired to it.
class CallCounter : public Component {
public:
    // Registers the method under the string "Count", the same string the trigger test puts into
    // its WiredCall. Renaming one without the other breaks the wiring at run time, not at compile
    // time.
    static void Reflect(TypeBuilder<CallCounter>& t) { t.Method("Count", &CallCounter::Count); }
    void Count() { ++calls; }
    int calls = 0;
};

}  // namespace

ENGINE_REGISTER_COMPONENT(CallCounter);

namespace {

class DecorativeMotionsTest : public EngineTest {
protected:
    // Builds the object switched off, so a test can fill in the component's fields before it first
    // runs. The caller has to call SetActive(true) when the fields are ready. The position is set
    // before the component is added, so motions measured from the placed position start from `at`.
    template <class T>
    T* Make(const char* name, const Vector3& at = Vector3(0.0f)) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<T>();
    }
};

TEST_F(DecorativeMotionsTest, OscillateStartsAQuarterCycleInAndComesBackEveryPeriod) {
    auto* osc = Make<Oscillate>("Bobber", Vector3(5, 2, 0));
    osc->m_oscillationAxis = Oscillate::Axis::Y;
    // The phase is in degrees: 90 puts the swing at its peak, so the first frame already shows 2 +
    // 40 = 42. Around the peak the curve is flat: one frame of a 240-frame period is 1.5 degrees,
    // which lowers the height by only about 0.014, well inside the 0.05 tolerance.
    osc->m_phase = 90.0f;
    osc->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_NEAR(osc->GetTransform()->Position().y, 42.0f, 0.05f)
        << "40 units up from where it was placed";
    // At 60 frames a second, 120 frames are 2 seconds, half of the 4-second period, so the height
    // mirrors about the start: 2 - 40 = -38.
    Frames(120);
    EXPECT_NEAR(osc->GetTransform()->Position().y, -38.0f, 0.05f) << "half a period later, 40 down";
    Frames(120);
    EXPECT_NEAR(osc->GetTransform()->Position().y, 42.0f, 0.05f) << "back after 4 seconds";
    EXPECT_FLOAT_EQ(osc->GetTransform()->Position().x, 5.0f);
}

TEST_F(DecorativeMotionsTest, RotateTurnsAQuarterTurnASecondAndAnUnknownAxisHoldsItsRotation) {
    auto* spin = Make<Rotate>("Spinner");
    spin->m_rotationAxis = Rotate::Axis::Y;
    spin->GetGameObject()->SetActive(true);
    Frames(60);
    ExpectNear(spin->GetTransform()->Right(), Vector3(0, 0, -1),
               1e-3f);  // +X turned by 90 about up

    auto* stuck = Make<Rotate>("Stuck");
    // The value 7 stands for an axis the component does not know. Such a rotor still writes its
    // rotation: it takes the 30 degrees it had when it began and puts them back over the 80 set
    // from outside one frame later.
    stuck->m_rotationAxis = static_cast<Rotate::Axis>(7);
    stuck->GetTransform()->SetRotation(Quat::Euler(0, 30, 0));
    stuck->GetGameObject()->SetActive(true);
    Frames(1);
    stuck->GetTransform()->SetRotation(Quat::Euler(10, 80, 0));
    Frames(1);
    EXPECT_NEAR(stuck->GetTransform()->EulerAngles().y, 30.0f, 1e-3f) << "forced back every frame";

    // A switched-off rotor keeps its angle and resumes from it.
    spin->SetEnabled(false);
    // Read after switching off and before any further frame. The spinner has run 60 + 1 + 1 = 62
    // frames by now, about 93 degrees, so the last check expects about 183. That check does not
    // handle wrap-around, so many more frames before this line could push the sum past the end of
    // the angle range.
    const float held = spin->GetTransform()->EulerAngles().y;
    Frames(30);
    EXPECT_FLOAT_EQ(spin->GetTransform()->EulerAngles().y, held);
    spin->SetEnabled(true);
    Frames(60);
    EXPECT_NEAR(spin->GetTransform()->EulerAngles().y, held + 90.0f, 1e-2f);
}

TEST_F(DecorativeMotionsTest, AWobbleRestartsAtFullStrengthAndEndsOnTheFirstScale) {
    auto* wobbler = Make<Wobbler>("Crate");
    wobbler->GetTransform()->SetLocalScale(Vector3(2, 3, 4));
    // Half a second is 30 frames, which the frame counts below are built on.
    wobbler->m_duration = 0.5f;
    wobbler->GetGameObject()->SetActive(true);
    // The wobbler needs one frame before the first wobble, because the scale it sees in that frame
    // is the one it returns to.
    Frames(1);
    wobbler->DoWobble(1.0f);
    Frames(3);
    EXPECT_NE(wobbler->GetTransform()->LocalScale(), Vector3(2, 3, 4)) << "wobbling";
    Frames(12);
    // The second wobble comes 3 + 12 = 15 frames into the first, with half its time left. If it
    // did not restart the clock, the wobble would be over 15 frames later and the check after 29
    // frames would fail.
    wobbler->DoWobble(1.0f);
    EXPECT_FLOAT_EQ(wobbler->m_timeLeft, 0.5f) << "restarted in full";
    Frames(29);
    EXPECT_TRUE(wobbler->IsWobbling());
    // 29 + 2 = 31 frames pass the 30-frame duration by one, so rounding in the summed frame times
    // cannot decide the result.
    Frames(2);
    EXPECT_FALSE(wobbler->IsWobbling());
    // Compared exactly, not within a tolerance, so a scale that only comes close to the stored one
    // fails.
    EXPECT_EQ(wobbler->GetTransform()->LocalScale(), Vector3(2, 3, 4))
        << "exactly the first-frame scale";
}

TEST_F(DecorativeMotionsTest, RandomPointsStayInsideTheirShapes) {
    // A fixed seed gives the same points on each run, which matters for the lower bound on
    // `farthest`.
    Random::InitState(5);
    GameObject* go = GameObject::Create("Ball");
    go->GetTransform()->SetPosition(Vector3(10, 0, 0));
    // Only x is scaled, so the world radius is 0.5 * 2 = 1. Were the scale ignored, no point could
    // be farther than 0.5 from the centre and the check against 0.75 would fail.
    go->GetTransform()->SetLocalScale(Vector3(2, 1, 1));
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    float farthest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const float d =
            Vec::Distance(ColliderExtension::RandomPointInSphere(*sphere), Vector3(10, 0, 0));
        ASSERT_LE(d, 1.0f + 1e-5f);
        farthest = std::max(farthest, d);
    }
    EXPECT_GT(farthest, 0.75f) << "the radius is scaled by the x scale";

    // The box is flat in z, with 3 as both ends, so a range of zero size has to give exactly that
    // value.
    Bounds b{Vector3(-1, 2, 3), Vector3(1, 4, 3)};
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = ColliderExtension::RandomPointInBounds(b);
        ASSERT_GE(p.x, -1.0f);
        ASSERT_LE(p.x, 1.0f);
        ASSERT_GE(p.y, 2.0f);
        ASSERT_LE(p.y, 4.0f);
        ASSERT_FLOAT_EQ(p.z, 3.0f);
    }
}

TEST_F(DecorativeMotionsTest, ComponentInSelfOrFirstParentPrefersItsOwn) {
    using TBCore::Extensions::SceneObjectExtensions;
    GameObject* grand = GameObject::Create("Grand");
    auto* grandWobbler = grand->AddComponent<Wobbler>();
    GameObject* parent = GameObject::Create("Parent", grand->GetTransform());
    auto* parentWobbler = parent->AddComponent<Wobbler>();
    // Child has no wobbler of its own, so its search has to go up, and must stop at Parent without
    // going on to Grand.
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", child->GetTransform());
    auto* own = leaf->AddComponent<Wobbler>();
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Wobbler>(*leaf), own);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Wobbler>(*child),
              parentWobbler);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Wobbler>(*grand),
              grandWobbler);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Rotate>(*leaf), nullptr);
}

TEST_F(DecorativeMotionsTest, KillMePleaseDestroysItsObjectOnTime) {
    auto* timer = Make<TBGameplay::KillMePlease>("Burst");
    timer->m_killTime = 0.5f;
    // The handle outlives the object, where the raw pointer would dangle. Resolving it gives null
    // once the object is gone.
    const ObjectHandle handle = timer->GetGameObject()->Handle();
    timer->GetGameObject()->SetActive(true);
    // 0.5 seconds are 30 frames, so the checks after 29 and 31 frames leave one frame of slack on
    // each side.
    Frames(29);
    EXPECT_NE(Object::Resolve(handle), nullptr);
    Frames(2);
    EXPECT_EQ(Object::Resolve(handle), nullptr);
}

TEST_F(DecorativeMotionsTest, TriggerAndPropagatorFireTheirWiredCalls) {
    auto* counter = GameObject::Create("Counter")->AddComponent<CallCounter>();
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* relay = zone->AddComponent<TBGameplay::ExecuteOnTrigger>();
    WiredCall call;
    call.target = counter;
    call.method = "Count";
    relay->m_events.Calls().push_back(call);
    // Anything entering fires it, once per entry.
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform()->SetPosition(Vector3(0, 5, 0));
    ball->AddComponent<SphereCollider>();
    // Without gravity the ball stays where the test puts it, so the move to the origin makes the
    // only entry.
    ball->AddComponent<Rigidbody>()->SetUseGravity(false);
    Frames(3);
    EXPECT_EQ(counter->calls, 0);
    ball->GetTransform()->SetPosition(Vector3(0, 0, 0));
    // The ball stays inside for three frames, yet the count must be 1: remaining in the zone does
    // not fire the calls again.
    Frames(3);
    EXPECT_EQ(counter->calls, 1);

    auto* propagator = GameObject::Create("Relay")->AddComponent<EventPropagator>();
    propagator->m_event.Calls().push_back(call);
    // Called by name through reflection, the way a wired call reaches it, so this also needs
    // PropagateEvent to be registered. The ball is still in the zone, and the count rises only by
    // this one call.
    EXPECT_TRUE(InvokeMethod(propagator, "PropagateEvent"));
    EXPECT_EQ(counter->calls, 2);
}

}  // namespace
