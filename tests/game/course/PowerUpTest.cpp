// Pickups and breakables on the course and what they do to the racer whose foot touches them.
#include "../racer/RacerFixture.h"
#include "LoadedAsset.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "game/course/Destructible.h"
#include "game/course/PowerUp.h"
#include "game/course/Wobbler.h"
#include "game/events/CourseEvents.h"
#include "game/racer/PowerUpManager.h"

using namespace engine;

namespace {

// Builds course objects by hand and delivers contacts by calling HasBeenHit directly with one of
// the racer's colliders, so no foot has to travel to them. Make supplies the object and Foot a
// live foot collider. Time is then stepped with Frames or Seconds before the delayed results are
// checked: destruction, the end of stamping, the revert of an effect or a pickup's return.
class PowerUpTest : public RacerTest {
protected:
    void SetUp() override {
        RacerTest::SetUp();
        m_manager = GameObject::Create("PowerUps")->AddComponent<PowerUpManager>();
        MakeBed();
    }
    /// A course object far from the racer (its contacts come from the test), with a wobbler.
    template <class T>
    T* Make(const char* name, int health) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(Vector3(0, 1, 300));
        go->SetLayer(Layers::NameToLayer("Pickup"));
        go->AddComponent<BoxCollider>()->SetIsTrigger(true);
        go->AddComponent<Wobbler>();
        T* t = go->AddComponent<T>();
        // Health is in place before the frame below runs; fields that callers set on the returned
        // component, such as m_effects, arrive after it.
        t->m_health = health;
        Frames(1);
        return t;
    }
    /// The racer's first foot collider, switched on again (its step would do that).
    Collider& Foot() {
        BoxCollider* foot = Racer()->Legs()[0]->m_footCollider.Get();
        foot->SetEnabled(true);
        return *foot;
    }
    PowerUpManager* m_manager = nullptr;
};

TEST_F(PowerUpTest, FourBurstBreakablesGrowTheLegsFrom12To28) {
    Giraffe* g = Racer();
    ASSERT_FLOAT_EQ(g->LegLength(), 12.0f);
    int bursts = 0;
    const uint64_t id =
        CourseEvents::s_destructibleBurst.Subscribe([&bursts](const Vector3&) { ++bursts; });
    for (int i = 0; i < 4; ++i) {
        auto* crate = Make<Destructible>("Crate", 1);
        // Taken before the hit, because the crate pointer must not be used once the object is
        // destroyed; resolving the handle then gives null.
        const ObjectHandle handle = crate->GetGameObject()->Handle();
        crate->HasBeenHit(Foot());
        Frames(1);
        EXPECT_EQ(Object::Resolve(handle), nullptr) << "a burst breakable is gone";
        EXPECT_FLOAT_EQ(g->LegLength(), i < 3 ? 12.0f : 28.0f) << "after " << i + 1;
    }
    // The lambda holds a reference to the local counter and the event is static, so the
    // subscription must not outlive this test.
    CourseEvents::s_destructibleBurst.Unsubscribe(id);
    EXPECT_EQ(bursts, 4);
    EXPECT_EQ(g->m_xpLevel, 1);
}

TEST_F(PowerUpTest, AStrongBreakableWobblesMakesTheRacerStampAndSurvives) {
    auto* crate = Make<Destructible>("StrongCrate", 3);
    Collider& foot = Foot();
    crate->HasBeenHit(foot);
    EXPECT_FALSE(foot.Enabled()) << "the foot collects one hit per step";
    EXPECT_EQ(crate->m_health, 2);
    EXPECT_TRUE(crate->GetGameObject()->GetComponent<Wobbler>()->IsWobbling());
    EXPECT_TRUE(Racer()->m_stamping);
    // A little past the half second, so the check does not hang on the exact frame where stamping
    // ends.
    Seconds(0.55f);
    EXPECT_FALSE(Racer()->m_stamping) << "stamping lasts half a second";
    EXPECT_FALSE(crate->GetGameObject()->IsDestroyed());
    EXPECT_FLOAT_EQ(Racer()->m_xp, 0.0f);
}

TEST_F(PowerUpTest, TwoFeetOnOneBreakableInOneStepCountOnce) {
    auto* crate = Make<Destructible>("Crate", 1);
    crate->HasBeenHit(Foot());
    BoxCollider* other = Racer()->Legs()[1]->m_footCollider.Get();
    // Switched on explicitly, so that finding it still enabled at the end shows the second hit was
    // ignored; a counted hit switches the foot off.
    other->SetEnabled(true);
    // No frame has run since the burst, so the crate can still be called here. XP staying at 1
    // instead of 2 shows the burst is not rewarded twice.
    crate->HasBeenHit(*other);
    EXPECT_FLOAT_EQ(Racer()->m_xp, 1.0f);
    EXPECT_TRUE(other->Enabled()) << "the second foot hit nothing";
}

TEST_F(PowerUpTest, OnlyFeetCount) {
    auto* crate = Make<Destructible>("Crate", 1);
    auto* pickup = Make<PowerUp>("Pickup", 0);
    pickup->m_effects = {PowerUpType::LONG_LEGS};
    // This collider sits on the racer's own object and not on a leg, so belonging to the racer is
    // not enough to count as a hit.
    Collider* bumper = Racer()->GetGameObject()->GetComponent<SphereCollider>();
    ASSERT_NE(bumper, nullptr);
    crate->HasBeenHit(*bumper);
    pickup->HasBeenHit(*bumper);
    EXPECT_EQ(crate->m_health, 1);
    EXPECT_EQ(pickup->m_health, 0);
    EXPECT_TRUE(bumper->Enabled());
    EXPECT_FLOAT_EQ(Racer()->LegLength(), 12.0f);
    EXPECT_EQ(Racer()->PickupsTaken(), 0);
}

TEST_F(PowerUpTest, StiffLegsThenTheRevert) {
    auto* pickup = Make<PowerUp>("Stilts", 5);
    pickup->m_effects = {PowerUpType::STIFF_LEGS};
    pickup->m_powerUpDuration = 2.0f;
    Giraffe* g = Racer();
    pickup->HasBeenHit(Foot());
    EXPECT_FLOAT_EQ(g->m_upperLegLength, 0.0f);
    EXPECT_FLOAT_EQ(g->m_lowerLegLength, 30.0f);
    EXPECT_FLOAT_EQ(g->m_legSpread, 1.0f);
    EXPECT_EQ(pickup->m_health, 4) << "the effects apply on every hit; this one survives";
    EXPECT_TRUE(pickup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(g->PickupsTaken(), 1);
    // With a duration of 2 seconds, 1.9 is still inside the effect; the further 0.2 makes 2.1 and
    // lands just after the revert.
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(g->m_lowerLegLength, 30.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(g->m_upperLegLength, 10.0f);
    EXPECT_FLOAT_EQ(g->m_lowerLegLength, 10.0f);
    EXPECT_FLOAT_EQ(g->m_legSpread, 1.4f);
    // Checks the interpolator's target, not its current value, since the neck may still be moving.
    EXPECT_FLOAT_EQ(g->m_neckLengthInterpolator.Destination(), 1.06f) << "the neck moves to medium";
}

TEST_F(PowerUpTest, AHealthZeroPickupBurstsAndIsBackHalfASecondLater) {
    auto* pickup = Make<PowerUp>("Gem", 0);
    pickup->m_effects = {PowerUpType::LONG_NECK};
    pickup->m_explosion = MustLoad(Template::LoadAsset("templates/course/BurstPickup.json"));
    ASSERT_NE(pickup->m_explosion, nullptr);
    int taken = 0;
    const uint64_t id = CourseEvents::s_pickupTaken.Subscribe(
        [&taken](const Vector3&, Giraffe* g) { taken += g ? 1 : 0; });
    // Counted before the hit, so that a spawned effect shows up as a larger number of root
    // objects.
    const size_t before = SceneManager::GetActiveScene()->RootObjects().size();
    pickup->HasBeenHit(Foot());
    // Dropped after the first hit, so taken stays at 1 while PickupsTaken goes on to 2 with the
    // second hit below.
    CourseEvents::s_pickupTaken.Unsubscribe(id);
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(pickup->GetGameObject()->ActiveSelf()) << "burst";
    EXPECT_GT(SceneManager::GetActiveScene()->RootObjects().size(), before)
        << "a burst effect was spawned";
    // 0.45 seconds falls short of the half-second return and 0.1 more makes 0.55, which brackets
    // the moment from both sides.
    Seconds(0.45f);
    EXPECT_FALSE(pickup->GetGameObject()->ActiveSelf());
    Seconds(0.1f);
    EXPECT_TRUE(pickup->GetGameObject()->ActiveSelf()) << "back";
    pickup->HasBeenHit(Foot());
    EXPECT_FALSE(pickup->GetGameObject()->ActiveSelf())
        << "health is not restored: it bursts on every hit";
    EXPECT_EQ(Racer()->PickupsTaken(), 2);
    Seconds(3.0f);
    for (GameObject* go : SceneManager::GetActiveScene()->RootObjects())
        EXPECT_NE(go->Name(), "Burst") << "burst effects take themselves away";
}

TEST_F(PowerUpTest, ClearedRespawnsLeaveABurstPickupOff) {
    auto* pickup = Make<PowerUp>("Gem", 1);
    // Health 1 is used up by this single hit, so the pickup bursts and its return is pending when
    // the respawns are cleared.
    pickup->HasBeenHit(Foot());
    ASSERT_FALSE(pickup->GetGameObject()->ActiveSelf());
    m_manager->ClearRespawns();
    // Twice the half second a return takes, so a return that was still pending would have shown by
    // now.
    Seconds(1.0f);
    EXPECT_FALSE(pickup->GetGameObject()->ActiveSelf());
}

}  // namespace
