/*
 * Tests how pickups are switched off and brought back, and how the manager's instance and pickup
 * list follow object lifetimes. SetUp gives each test its own manager and a bare component as the
 * pickup, and the tests move time on with Frames, at 60 frames a second.
 */
#include "EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "game/racer/PowerUpManager.h"

using namespace engine;

namespace {

/// Stands in for a course pickup: the manager only switches its object off and on.
class TestPickup : public Component {
public:
    static void Reflect(TypeBuilder<TestPickup>&) {}
};

class PowerUpManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_manager = GameObject::Create("PowerUps")->AddComponent<PowerUpManager>();
        m_pickup = GameObject::Create("Pickup")->AddComponent<TestPickup>();
    }
    PowerUpManager* m_manager = nullptr;
    TestPickup* m_pickup = nullptr;
};

TEST_F(PowerUpManagerTest, TheLastManagerMadeIsTheInstance) {
    EXPECT_EQ(PowerUpManager::Instance(), m_manager);
    Engine::DestroyImmediate(m_manager->GetGameObject());
    EXPECT_EQ(PowerUpManager::Instance(), nullptr);
}

TEST_F(PowerUpManagerTest, ASmashedPickupComesBackAfterTheDelay) {
    m_manager->RespawnAfterDelay(m_pickup, 0.5f);
    EXPECT_FALSE(m_pickup->GetGameObject()->ActiveSelf());
    Frames(27);  // 0.45 s
    EXPECT_FALSE(m_pickup->GetGameObject()->ActiveSelf());
    // 27 + 6 = 33 frames make 0.55 s, past the 0.5 s delay at frame 30. Checking three frames
    // either side keeps rounding in the summed frame times from deciding the result.
    Frames(6);
    EXPECT_TRUE(m_pickup->GetGameObject()->ActiveSelf());
}

TEST_F(PowerUpManagerTest, ClearedRespawnsLeaveThePickupOff) {
    m_manager->RespawnAfterDelay(m_pickup, 0.5f);
    m_manager->ClearRespawns();
    Frames(60);
    EXPECT_FALSE(m_pickup->GetGameObject()->ActiveSelf());
}

TEST_F(PowerUpManagerTest, AddedPickupsAreKeptUntilTheyGo) {
    m_manager->AddPowerUp(m_pickup);
    m_manager->AddPowerUp(m_pickup);
    // The list does not filter duplicates: one pickup added twice fills two entries.
    ASSERT_EQ(m_manager->PowerUps().size(), 2u);
    EXPECT_EQ(m_manager->PowerUps()[0].Get(), m_pickup);
    Engine::DestroyImmediate(m_pickup->GetGameObject());
    // The entry tests false once its pickup is destroyed, but its slot stays, so a reader of the
    // list has to check each entry before using it.
    EXPECT_FALSE(m_manager->PowerUps()[0]);
    // A pickup destroyed while it waits is simply not switched back on.
    TestPickup* other = GameObject::Create("Other")->AddComponent<TestPickup>();
    m_manager->RespawnAfterDelay(other, 0.1f);
    Engine::DestroyImmediate(other->GetGameObject());
    Frames(20);
}

}  // namespace
