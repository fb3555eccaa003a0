// Every level of the game, loaded as the race loads it: no content error or warning, a respawned
// racer always lands on ground with room round it, and the respawn zones reach every step of the
// way an opponent walks from the start to each finish bubble.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RaceFixture.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/course/BubbleAtEnd.h"
#include "game/course/RespawnPoint.h"
#include "game/course/RespawnPointsManager.h"
#include "game/course/Track.h"
#include "game/progression/LiveryManager.h"
#include "game/race/AGScenarioManager.h"
#include "game/race/LevelUpScreen.h"
#include "game/race/RaceRules.h"

using namespace engine;

namespace {

class LevelScenariosTest : public RaceTest {
protected:
    /// The scenario names in level order, as the race scene lists them.
    std::vector<std::string> Scenarios() {
        LoadRace(0);
        std::vector<std::string> names = AGScenarioManager::Instance()->m_scenarios;
        Restart();
        return names;
    }
    /// A fresh engine and progress store, as when the game starts.
    void Restart() {
        TearDown();
        SetUp();
    }

    /// What lies straight below a point: the first piece of the course a ray from high above
    /// meets (the player's racer waiting on the start marker is not a piece of the course).
    static bool GroundBelow(const Vector3& p, RaycastHit& hit) {
        uint32_t racers = 0;
        for (const char* layer : {"Feet", "Racer", "Ragdoll"})
            racers |= 1u << Layers::NameToLayer(layer);
        return Physics::Raycast(p + Vector3(0, 400, 0), Vector3(0, -1, 0), hit, 1000.0f,
                                Physics::DEFAULT_RAYCAST_LAYERS & ~racers);
    }
};

std::string Lines(const LogCapture& log) {
    std::string out;
    for (const LogEntry& e : log.Entries())
        if (e.level != LogLevel::Info)
            out += "  " + e.context + ": " + e.message + "\n";
    return out;
}

// Twelve levels cycle: the game's level list is the build list's scenarios, in order.
TEST_F(LevelScenariosTest, TheLevelListHoldsTwelveScenariosOfTheBuild) {
    std::vector<std::string> names = Scenarios();
    ASSERT_EQ(names.size(), 12u);
    for (const std::string& name : names)
        EXPECT_TRUE(SceneManager::IsInBuild(name)) << name;
}

TEST_F(LevelScenariosTest, EveryLevelLoadsCleanlyAndItsRespawnSpotsStandOnOpenGround) {
    const std::vector<std::string> names = Scenarios();
    const int ground = Layers::NameToLayer("Ground");
    for (size_t level = 0; level < names.size(); ++level) {
        SCOPED_TRACE(names[level]);
        Restart();
        LogCapture log;
        LoadRace(int(level));
        EXPECT_EQ(AGScenarioManager::Instance()->LoadedScenarioName(), names[level]);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << Lines(log);

        RespawnPointsManager* points = RespawnPointsManager::Instance();
        ASSERT_NE(points, nullptr);
        ASSERT_GT(points->Count(), 1);
        for (int i = 0; i < points->Count(); ++i) {
            Transform* marker = points->GetRespawnPoint(i)->GetTransform();
            const Vector3 m = marker->Position();
            // The nine places a racer comes back at, and a racer's room round each.
            for (int spot = 0; spot < RaceRules::RESPAWN_CANDIDATE_COUNT; ++spot) {
                const Vector3 c =
                    RaceRules::RespawnCandidate(spot, m, marker->Right(), marker->Forward());
                for (Vector3 room : {Vector3(0, 0, 0), Vector3(8, 0, 0), Vector3(-8, 0, 0),
                                     Vector3(0, 0, 8), Vector3(0, 0, -8)}) {
                    RaycastHit hit;
                    ASSERT_TRUE(GroundBelow(c + room, hit))
                        << "marker " << i << " spot " << spot << ": nothing below";
                    EXPECT_EQ(hit.collider->GetGameObject()->Layer(), ground)
                        << "marker " << i << " spot " << spot << ": "
                        << hit.collider->GetGameObject()->Name() << " stands on it";
                    EXPECT_NEAR(hit.point.y, m.y, 0.5f)
                        << "marker " << i << " spot " << spot << ": the ground is not at the "
                        << "marker's height";
                }
            }
        }
    }
}

TEST_F(LevelScenariosTest, RespawnZonesCoverTheWayFromTheStartToEveryFinishBubble) {
    const std::vector<std::string> names = Scenarios();
    for (size_t level = 0; level < names.size(); ++level) {
        SCOPED_TRACE(names[level]);
        Restart();
        LoadRace(int(level));
        RespawnPointsManager* points = RespawnPointsManager::Instance();
        Track* track = Track::Instance();
        ASSERT_NE(points, nullptr);
        ASSERT_NE(track, nullptr);
        const Vector3 start = points->GetRespawnPoint(0)->GetTransform()->Position();
        for (const Ref<BubbleAtEnd>& bubble : track->m_endBubbles) {
            ASSERT_TRUE(bubble);
            NavMeshPath path;
            NavMesh::CalculatePath(start, bubble->GroundPoint()->Position(), NavMesh::AllAreas,
                                   path);
            ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete) << bubble->Name();
            for (size_t k = 1; k < path.corners.size(); ++k) {
                const Vector3 a = path.corners[k - 1], b = path.corners[k];
                const int steps = std::max(1, int(std::ceil(Vec::Magnitude(b - a) / 10.0f)));
                for (int s = 0; s <= steps; ++s) {
                    // A small racer's body, a leg length above the ground.
                    Vector3 p = a + (b - a) * (float(s) / float(steps)) + Vector3(0, 15, 0);
                    EXPECT_NE(points->NearbyPoint(p), nullptr)
                        << "no respawn zone at (" << p.x << ", " << p.y << ", " << p.z << ")";
                }
            }
        }
    }
}

// A whole run through the twelve levels: finishing levels 1, 3, 5, 8 and 11 (as the start screen
// counts them) brings the level-up screen with the next livery; the others go straight on; the
// thirteenth start screen is the first level's scenario again.
TEST_F(LevelScenariosTest, LevelUpScreensFollowLevelsOneThreeFiveEightAndElevenEachWithANewLivery) {
    const std::vector<std::string> names = Scenarios();
    LoadRace(0);
    LiveryManager* liveries = LiveryManager::Instance();
    ASSERT_NE(liveries, nullptr);
    std::vector<int> levelUps;
    for (int level = 0; level < int(names.size()); ++level) {
        SCOPED_TRACE(names[size_t(level)]);
        ASSERT_EQ(AGScenarioManager::Instance()->LoadedScenarioName(), names[size_t(level)]);
        const int livery = LiveryManager::GetCurrentLiveryIndex();
        StartRace();
        PlayerFinishes();
        Seconds(7.1f);
        ASSERT_EQ(GameManager::GetCurrentLevel(), level + 1);
        if (LevelUpScreen* screen = LevelUpScreen::Live()) {
            levelUps.push_back(level + 1);
            EXPECT_EQ(LiveryManager::GetCurrentLiveryIndex(), livery + 1);
            Frames(2);
            EXPECT_EQ(screen->m_title->GetText(), liveries->GetLiveryName(livery + 1));
            screen->PressedUnlockAnim();
            Seconds(1.0f);
            ASSERT_EQ(LevelUpScreen::Live(), nullptr);
        } else {
            EXPECT_EQ(LiveryManager::GetCurrentLiveryIndex(), livery);
        }
        Frames(2);
    }
    EXPECT_EQ(levelUps, (std::vector<int>{1, 3, 5, 8, 11}));
    EXPECT_TRUE(liveries->IsAtFinalLivery()) << "one livery for each level-up, none left over";
    EXPECT_EQ(AGScenarioManager::Instance()->LoadedScenarioName(), names.front());
}

}  // namespace
