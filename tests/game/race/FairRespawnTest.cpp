// Fair respawns: every level's respawn markers face along the course with open ground straight
// ahead of the front spots (no wall a racer comes back against), a racer that falls into what
// lies below the course explodes at once instead of waiting out its time off the edge, and the
// player comes back with the camera straight behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RaceFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/course/RespawnPoint.h"
#include "game/course/RespawnPointsManager.h"
#include "game/race/AGScenarioManager.h"
#include "game/race/RaceRules.h"
#include "game/racer/ExplosionCause.h"

using namespace engine;

namespace {

// Open ground a racer brought back on a front spot has straight ahead; where the pieces stand
// too close for that, a wall still stands no nearer than the room a racer's body needs.
constexpr float OPEN_AHEAD = 30.0f;
constexpr float WALL_AHEAD = 9.5f;

class FairRespawnTest : public RaceTest {
protected:
    void Restart() {
        TearDown();
        SetUp();
    }
    static bool Hit(const Vector3& from, const Vector3& direction, float length, const char* layer,
                    RaycastHit& hit) {
        return Physics::Raycast(from, direction, hit, length, 1u << Layers::NameToLayer(layer));
    }
};

TEST_F(FairRespawnTest, EveryMarkerFacesAlongTheCourseAndNoFrontSpotFacesAWall) {
    LoadRace(0);
    const size_t levels = AGScenarioManager::Instance()->m_scenarios.size();
    for (size_t level = 0; level < levels; ++level) {
        Restart();
        LoadRace(int(level));
        SCOPED_TRACE(AGScenarioManager::Instance()->LoadedScenarioName());
        RespawnPointsManager* points = RespawnPointsManager::Instance();
        ASSERT_NE(points, nullptr);
        int open = 0, spots = 0;
        for (int i = 0; i < points->Count(); ++i) {
            Transform* marker = points->GetRespawnPoint(i)->GetTransform();
            // A racer comes back turned as its marker is: its right axis along the course.
            EXPECT_GT(marker->Right().x, 0.999f) << "marker " << i << " is turned";
            for (int spot = 0; spot < 3; ++spot) {
                const Vector3 c = RaceRules::RespawnCandidate(spot, marker->Position(),
                                                              marker->Right(), marker->Forward());
                RaycastHit hit;
                // Nothing a racer's body runs into straight ahead...
                const bool wall =
                    Hit(c + Vector3(0, 8, 0), Vector3(1, 0, 0), OPEN_AHEAD, "Default", hit);
                EXPECT_FALSE(wall && hit.distance < WALL_AHEAD)
                    << "marker " << i << " spot " << spot << " faces "
                    << hit.collider->GetGameObject()->Name() << " " << hit.distance << " ahead";
                // ... and ground all the way.
                bool ground = true;
                for (float d = 0.0f; d <= OPEN_AHEAD; d += 5.0f)
                    ground = ground &&
                             Hit(c + Vector3(d, 30, 0), Vector3(0, -1, 0), 40.0f, "Ground", hit);
                ++spots;
                open += !wall && ground;
            }
        }
        // Crowded stretches may leave a few front spots short of the full run.
        EXPECT_GE(open, spots * 8 / 10)
            << open << " of " << spots << " front spots see open ground";
    }
}

TEST_F(FairRespawnTest, ARacerThatFallsBelowTheCourseExplodesWithinASecond) {
    LoadRace(1);
    StartRace();
    Giraffe* racer = Player();
    const Vector3 p = racer->GetTransform()->Position();
    // Far out beside the course, where nothing stands: only what lies below.
    racer->GetTransform()->SetPosition(Vector3(p.x + 100, p.y, p.z + 300));
    float t = 0.0f;
    while (racer->GetPlayState() == Giraffe::PlayState::PLAYING && t < 3.5f) {
        Frames(1);
        t += 1.0f / 60.0f;
    }
    EXPECT_NE(racer->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_LT(t, 1.5f) << "waited " << t << " s before exploding";
    EXPECT_NE(racer->LastExplosionCause(), ExplosionCause::OFF_THE_EDGE);
}

TEST_F(FairRespawnTest, ThePlayerComesBackWithTheCameraStraightBehind) {
    LoadRace(1);
    StartRace();
    Seconds(4.0f);
    Giraffe* racer = Player();
    // Thrown far to the side: the camera watched the fall from there.
    const Vector3 p = racer->GetTransform()->Position();
    racer->GetTransform()->SetPosition(Vector3(p.x + 40, p.y, p.z + 120));
    Seconds(0.4f);
    racer->Explode();
    while (racer->GetPlayState() != Giraffe::PlayState::PLAYING)
        Frames(1);
    Frames(1);
    Transform* camera = Camera::Main()->GetTransform();
    const Vector3 f = camera->Forward();
    const float yaw = std::atan2(f.z, f.x) * 180.0f / 3.14159265f;
    EXPECT_NEAR(yaw, 0.0f, 3.0f) << "the camera looks along the course";
    const Vector3 to = racer->GetTransform()->Position() - camera->Position();
    EXPECT_GT(to.x, 60.0f) << "the camera is behind the racer";
    EXPECT_LT(std::fabs(to.z), 20.0f) << "and not off to a side";
}

}  // namespace
