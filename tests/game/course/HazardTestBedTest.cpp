// The hazard test bed as the executable runs it: racers walk a short course with one of each
// hazard, smash breakables, take pickups and wait at the pause zones.
#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIController.h"
#include "game/course/Crusher.h"
#include "game/course/Destructible.h"
#include "game/course/IntermittantFan.h"
#include "game/course/Wobbler.h"
#include "game/events/CourseEvents.h"
#include "game/race/RacerTestBed.h"
#include "game/racer/Giraffe.h"

using namespace engine;

namespace {

class HazardTestBedTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Seeds the generator before the scene loads, so that the thresholds in the tests meet the
        // same random sequence on each run.
        Random::InitState(1);
    }
    // Looks at root objects only, so a racer parented under something else would be missed. The
    // list is built anew on each call, which keeps a caller from holding pointers across frames.
    static std::vector<Giraffe*> Racers() {
        std::vector<Giraffe*> out;
        for (GameObject* root : SceneManager::GetActiveScene()->RootObjects())
            if (auto* g = root->GetComponent<Giraffe>())
                out.push_back(g);
        return out;
    }
    // Compares the registered type name exactly, so a derived type under another name is not
    // counted. Objects already marked destroyed are left out even if the walk still reaches them.
    static int Count(const char* type) {
        int n = 0;
        for (GameObject* root : SceneManager::GetActiveScene()->RootObjects())
            for (Component* c : root->GetComponentsInChildren<Component>(true))
                if (c->Type().name == type && !c->GetGameObject()->IsDestroyed())
                    ++n;
        return n;
    }
};

TEST_F(HazardTestBedTest, RacersGrowTakePickupsAndWaitAtTheHazards) {
    LogCapture log;
    SceneManager::LoadSceneNow("scenes/HazardTestBed.json");
    Frames(2);
    for (const LogEntry& e : log.Entries())
        EXPECT_NE(e.level, LogLevel::Error) << e.message;
    const int crates = Count("Destructible");
    // Guards the later comparison with `crates - 10`, which would mean little if the bed had
    // loaded with few crates.
    ASSERT_GT(crates, 40);
    int slams = 0, fans = 0, pickups = 0;
    // The events are static and outlive this test, while the lambdas hold references to its local
    // counters. Each id must therefore be unsubscribed before the function returns. A failing
    // ASSERT returns at once, so none may stand between here and the Unsubscribe calls.
    const uint64_t a =
        CourseEvents::s_crusherSlam.Subscribe([&slams](Crusher&, float) { ++slams; });
    const uint64_t b = CourseEvents::s_fanStarted.Subscribe([&fans](IntermittantFan&) { ++fans; });
    const uint64_t c =
        CourseEvents::s_pickupTaken.Subscribe([&pickups](const Vector3&, Giraffe*) { ++pickups; });
    bool held = false;
    float farthest = 0.0f;
    // 60 * 20 = 1200 frames are 20 seconds of play.
    for (int f = 0; f < 60 * 20; ++f) {
        Frames(1);
        for (Giraffe* g : Racers()) {
            // Position and waiting are gathered over the whole run, since a racer may have moved
            // back or left a pause zone by the last frame.
            farthest = std::max(farthest, g->GetTransform()->Position().x);
            auto* ai = g->GetGameObject()->GetComponent<AIController>();
            held = held || (!g->IsPlayer() && ai && !ai->OkToMoveForward());
        }
    }
    CourseEvents::s_crusherSlam.Unsubscribe(a);
    CourseEvents::s_fanStarted.Unsubscribe(b);
    CourseEvents::s_pickupTaken.Unsubscribe(c);

    std::vector<Giraffe*> racers = Racers();
    ASSERT_EQ(racers.size(), 5u);
    int grown = 0, taken = 0;
    for (Giraffe* g : racers) {
        // Counts racers that reached a level above 0, not levels: one racer at level 3 adds 1.
        grown += g->m_xpLevel > 0 ? 1 : 0;
        taken += g->PickupsTaken();
    }
    EXPECT_LT(Count("Destructible"), crates - 10) << "breakables were smashed";
    EXPECT_GE(grown, 2) << "racers grew on the crates";
    EXPECT_GT(taken, 0);
    // The event and the racers' own tallies must agree, so a pickup announced twice or not at all
    // fails here.
    EXPECT_EQ(pickups, taken);
    // 20 seconds at one slam every two seconds give about 10, and 9 leaves room for where the
    // cycle starts.
    EXPECT_GE(slams, 9) << "the crusher slams every two seconds";
    EXPECT_GE(fans, 3);
    EXPECT_TRUE(held) << "an opponent waited in a pause zone";
    EXPECT_GT(farthest, 300.0f) << "racers got past the crusher";
}

}  // namespace

// A strong crate a foot hits squashes and stretches visibly (by a fifth of its size or more),
// while its trigger keeps its size: the wobble must not reach out to the next racer's foot.
TEST_F(HazardTestBedTest, AHitCrateWobblesItsModelNotItsTrigger) {
    SceneManager::LoadSceneNow("scenes/HazardTestBed.json");
    Frames(2);
    Destructible* crate = nullptr;
    for (GameObject* root : SceneManager::GetActiveScene()->RootObjects())
        for (Destructible* d : root->GetComponentsInChildren<Destructible>(false))
            if (!crate && d->m_health > 1)
                crate = d;
    ASSERT_NE(crate, nullptr) << "the bed has a row of strong crates";
    GameObject* footObject = GameObject::Create("Foot");
    footObject->SetLayer(Layers::NameToLayer("Feet"));
    auto* foot = footObject->AddComponent<BoxCollider>();
    foot->SetIsTrigger(true);

    Transform* trigger = crate->GetTransform();
    // The wobbler must sit on an object below the crate: scaling a child leaves its parent's
    // scale, and with it the trigger, alone.
    auto* wobbler = crate->GetGameObject()->GetComponentInChildren<Wobbler>();
    ASSERT_NE(wobbler, nullptr);
    ASSERT_NE(wobbler->GetGameObject(), crate->GetGameObject())
        << "the model wobbles, not the trigger";
    const Vector3 triggerScale = trigger->LocalScale(),
                  modelScale = wobbler->GetTransform()->LocalScale();
    // Hands the foot over directly, so the hit does not depend on physics bringing the two
    // colliders together.
    crate->HasBeenHit(*foot);
    EXPECT_EQ(crate->m_health, 2);
    float most = 0.0f;
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        // Keeps the largest change on any axis relative to the resting scale: an axis going from 2
        // to 2.5 gives 0.25. The division needs a model scale that is positive on each axis.
        const Vector3 s = wobbler->GetTransform()->LocalScale();
        for (int i = 0; i < 3; ++i)
            most = std::max(most, std::fabs(s[i] - modelScale[i]) / modelScale[i]);
        EXPECT_EQ(trigger->LocalScale(), triggerScale);
    }
    EXPECT_GT(most, 0.2f) << "the wobble shows";
    // An exact match after 30 frames also requires the wobble to last no longer than half a
    // second.
    EXPECT_EQ(wobbler->GetTransform()->LocalScale(), modelScale) << "and ends where it began";
}
