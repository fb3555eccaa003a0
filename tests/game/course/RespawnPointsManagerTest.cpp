/*
 * Checks how a manager picks the respawn point for a position: among the zones that contain it,
 * the one with the nearest centre. The fixture creates one manager and fills its list by hand,
 * while the last test builds the same setup from a template. The static Instance lookup is covered
 * too.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "game/course/RespawnPointsManager.h"

using namespace engine;

namespace {
class RespawnPointsTest : public EngineTest {
protected:
    // Appends straight to the manager's list, so the order of the calls sets both the index of a
    // point and which one wins a tie.
    RespawnPoint* AddPoint(const Vector3& at, float radius) {
        GameObject* go = GameObject::Create("Respawn");
        go->GetTransform()->SetPosition(at);
        auto* p = go->AddComponent<RespawnPoint>();
        p->m_radius = radius;
        m_manager->m_respawnPoints.emplace_back(p);
        return p;
    }
    void SetUp() override {
        EngineTest::SetUp();
        m_manager = GameObject::Create("Respawns")->AddComponent<RespawnPointsManager>();
    }
    RespawnPointsManager* m_manager = nullptr;
};
}  // namespace

TEST_F(RespawnPointsTest, RegistryIsTheLatestCreated) {
    EXPECT_EQ(RespawnPointsManager::Instance(), m_manager);
    auto* second = GameObject::Create("More")->AddComponent<RespawnPointsManager>();
    EXPECT_EQ(RespawnPointsManager::Instance(), second);
    // The first manager is still alive here, yet Instance does not fall back to it.
    Engine::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(RespawnPointsManager::Instance(), nullptr) << "a destroyed registry reads as missing";
}

TEST_F(RespawnPointsTest, NearbyPointNeedsToBeStrictlyInsideAZone) {
    RespawnPoint* a = AddPoint({0, 0, 0}, 50);
    EXPECT_EQ(m_manager->NearbyPoint({49.9f, 0, 0}), a);
    EXPECT_EQ(m_manager->NearbyPoint({50, 0, 0}), nullptr) << "on the rim is outside";
    // This position is straight above the centre, so a purely horizontal distance would be 0 and
    // count as inside; the full distance of 80 exceeds the radius of 50.
    EXPECT_EQ(m_manager->NearbyPoint({0, 80, 0}), nullptr) << "height counts for the zone";
}

TEST_F(RespawnPointsTest, NearestZoneWinsAndTiesGoToTheEarlier) {
    RespawnPoint* a = AddPoint({0, 0, 0}, 100);
    RespawnPoint* b = AddPoint({60, 0, 0}, 100);
    // Both zones contain x = 40, at distances of 40 and 20. At x = 10 they are 10 and 50, and at x
    // = 30 both are 30.
    EXPECT_EQ(m_manager->NearbyPoint({40, 0, 0}), b) << "nearer the second, whatever the order";
    EXPECT_EQ(m_manager->NearbyPoint({10, 0, 0}), a);
    EXPECT_EQ(m_manager->NearbyPoint({30, 0, 0}), a) << "equally near: the earlier in the list";
    EXPECT_EQ(m_manager->NearbyPoint({500, 0, 0}), nullptr);
    EXPECT_EQ(m_manager->GetRespawnPoint(1), b);
    EXPECT_EQ(m_manager->Get(0), a);
}

TEST_F(RespawnPointsTest, DefaultRadiusAndEmptyList) {
    EXPECT_EQ(m_manager->NearbyPoint({0, 0, 0}), nullptr);
    // This point is never added to the manager; it only shows the values a new component starts
    // with.
    auto* p = GameObject::Create("P")->AddComponent<RespawnPoint>();
    EXPECT_FLOAT_EQ(p->Radius(), 50);
    EXPECT_FLOAT_EQ(p->RadiusSq(), 2500);
}

TEST_F(RespawnPointsTest, LoadsFromATemplate) {
    // The manager refers to its points by id before the children carrying those ids appear, so the
    // references can't be resolved in reading order.
    auto templ = Template::FromJson(
        {{"objects",
          {{{"id", "root"},
            {"name", "Respawns"},
            {"components",
             {{{"type", "RespawnPointsManager"}, {"m_respawnPoints", {"@p0", "@p1"}}}}},
            {"children",
             {{{"id", "p0"}, {"position", {0, 0, 0}}, {"components", {{{"type", "RespawnPoint"}}}}},
              {{"id", "p1"},
               {"position", {300, 0, 0}},
               {"components", {{{"type", "RespawnPoint"}, {"m_radius", 80}}}}}}}}}}},
        "respawns");
    GameObject* root = Instantiate(*templ);
    auto* manager = root->GetComponent<RespawnPointsManager>();
    ASSERT_EQ(manager->Count(), 2);
    EXPECT_FLOAT_EQ(manager->GetRespawnPoint(1)->Radius(), 80);
    // The distance to p1 is 50. That is inside its loaded radius of 80 but would be on the rim,
    // and so outside, with the default of 50.
    EXPECT_EQ(manager->NearbyPoint({250, 0, 0}), manager->GetRespawnPoint(1));
}
