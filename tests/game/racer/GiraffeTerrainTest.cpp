// A racer walking the course's own ground keeps its body: steps down, crests and ramp seams.
#include "RacerFixture.h"

using namespace engine;

namespace {

class GiraffeTerrainTest : public RacerTest {
public:
    /// Takes the bed's ground away; the test lays its own.
    void ClearGround() {
        for (Transform* t : m_bed->GetTransform()->Children())
            if (t->GetGameObject()->Layer() == Layers::NameToLayer("Ground"))
                t->GetGameObject()->SetActive(false);
    }
    /// A flat slab from x0 to x1 whose top is at top.
    void Slab(float x0, float x1, float top) {
        Piece(Vector3((x0 + x1) * 0.5f, top - 5.0f, 0.0f), Vector3(x1 - x0, 10.0f, 120.0f), 0.0f);
    }
    /// A slope whose top runs from (x0, y0) to (x1, y1), 10 units thick, overlapping its ends.
    void Ramp(float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float angle = std::atan2(dy, dx) * Mathf::Rad2Deg;
        const float nx = -std::sin(angle * Mathf::Deg2Rad), ny = std::cos(angle * Mathf::Deg2Rad);
        const Vector3 centre((x0 + x1) * 0.5f - nx * 5.0f, (y0 + y1) * 0.5f - ny * 5.0f, 0.0f);
        Piece(centre, Vector3(std::sqrt(dx * dx + dy * dy) + 1.0f, 10.0f, 120.0f), angle);
    }
    void Piece(const Vector3& centre, const Vector3& size, float tilt) {
        GameObject* go = GameObject::Create("Piece");
        go->SetLayer(Layers::NameToLayer("Ground"));
        go->GetTransform()->SetPosition(centre);
        go->GetTransform()->SetRotation(Quat::Euler(0.0f, 0.0f, tilt));
        go->GetTransform()->SetLocalScale(size);
        go->AddComponent<BoxCollider>();
    }
};

struct Terrain {
    const char* name;
    float startTop;
    void (*build)(GiraffeTerrainTest&);
};

TEST_F(GiraffeTerrainTest, WalkingStepsCrestsAndSeamsKeepsEveryBody) {
    // Each course is walked by six racers (every body type) from x = 0 along +X for 9 seconds.
    const Terrain terrains[] = {
        {"steps down of 1, 2.5, 4 and 6 units", 20,
         [](GiraffeTerrainTest& t) {
             t.Slab(-150, 60, 20);
             t.Slab(60, 100, 19);
             t.Slab(100, 140, 16.5f);
             t.Slab(140, 180, 12.5f);
             t.Slab(180, 500, 6.5f);
         }},
        {"steps up of 2.5 and 4 units", 6,
         [](GiraffeTerrainTest& t) {
             t.Slab(-150, 80, 6);
             t.Slab(80, 130, 8.5f);
             t.Slab(130, 500, 12.5f);
         }},
        {"a summit crest onto a steep slope down", 10,
         [](GiraffeTerrainTest& t) {
             t.Slab(-150, 40, 10);
             t.Ramp(40, 10, 100, 40);
             t.Slab(100, 140, 40);
             t.Ramp(140, 40, 200, 8);
             t.Slab(200, 500, 8);
         }},
        {"seams between ramps of different slopes", 5,
         [](GiraffeTerrainTest& t) {
             t.Slab(-150, 30, 5);
             t.Ramp(30, 5, 90, 15);
             t.Ramp(90, 15, 130, 35);
             t.Ramp(130, 35, 190, 40);
             t.Slab(190, 500, 40);
         }},
    };
    for (const Terrain& terrain : terrains) {
        Engine::Get().Reset();
        Random::InitState(3);
        RacerTestBed::Settings s;
        s.racers = 6;
        s.walk = true;
        s.course = false;
        m_bed = RacerTestBed::Build(s);
        Frames(1);
        ClearGround();
        terrain.build(*this);
        // The racers stand where they will start: on the new ground's first piece.
        for (int i = 0; i < 6; ++i) {
            Giraffe* g = Racer(i);
            const Vector3 p = g->GetTransform()->Position();
            GameObject* marker = GameObject::Create("Start");
            marker->GetTransform()->SetPosition(Vector3(p.x, terrain.startTop, p.z));
            g->Respawn(marker->GetTransform());
        }
        Frames(1);
        std::vector<Ragdoll*> bodies;
        for (int i = 0; i < 6; ++i)
            bodies.push_back(Racer(i)->GetRagdoll());
        Seconds(9.0f);
        for (int i = 0; i < 6; ++i) {
            Giraffe* g = Racer(i);
            SCOPED_TRACE(std::string(terrain.name) + ", racer " + std::to_string(i));
            EXPECT_EQ(m_bed->RespawnRequests(), 0);
            EXPECT_EQ(g->GetRagdoll(), bodies[size_t(i)]) << "no new body was grown";
            EXPECT_FALSE(g->GetRagdoll()->HasFallenOff());
            EXPECT_GT(g->GetTransform()->Position().x, 150.0f) << "walked the course";
        }
    }
}

TEST_F(GiraffeTerrainTest, GrowingLegsInStridesKeepsTheBody) {
    RacerTestBed::Settings s;
    s.racers = 6;
    s.walk = true;
    MakeBed(s);
    Seconds(0.5f);
    const PowerUpType steps[] = {PowerUpType::VERY_LONG_LEGS, PowerUpType::VERY_SHORT_LEGS,
                                 PowerUpType::STIFF_LEGS, PowerUpType::VERY_LONG_LEGS};
    for (PowerUpType p : steps) {
        for (int i = 0; i < 6; ++i)
            Racer(i)->ApplyPowerUp(p);
        Seconds(1.0f);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Racer(i)->GetRagdoll()->HasFallenOff()) << "racer " << i;
        EXPECT_EQ(Racer(i)->GetPlayState(), Giraffe::PlayState::PLAYING) << "racer " << i;
    }
}

}  // namespace

namespace {

// Racers crowding one another (a faster one walking into the back of a slower, two walking
// shoulder to shoulder) push each other by their bumpers; their bodies and legs pass by without
// knocking a body off its hip.
TEST_F(GiraffeTerrainTest, RacersWalkingIntoEachOtherKeepTheirBodies) {
    struct Crowd {
        const char* name;
        // Start of racer 0 (the player's, a tenth faster) and of racer 1, (x, z).
        float x0, z0, x1, z1;
    };
    const Crowd crowds[] = {
        {"the player walking into the back of an opponent", 0, 0, 14, 0},
        {"the player catching an opponent half a body aside", 0, 0, 14, 4},
        {"shoulder to shoulder", 0, 0, 0, 6},
        {"head to tail", 0, 0, 8, 0},
    };
    for (const Crowd& crowd : crowds) {
        for (int body = 0; body < 6; ++body) {
            Engine::Get().Reset();
            Random::InitState(5);
            RacerTestBed::Settings s;
            s.racers = 2;
            s.bodyType = body;
            s.walk = true;
            m_bed = RacerTestBed::Build(s);
            Frames(1);
            GroundFromTo(-200, 600);
            const float xs[] = {crowd.x0, crowd.x1}, zs[] = {crowd.z0, crowd.z1};
            for (int i = 0; i < 2; ++i) {
                GameObject* marker = GameObject::Create("Start");
                marker->GetTransform()->SetPosition(Vector3(xs[i], GROUND, zs[i]));
                Racer(i)->Respawn(marker->GetTransform());
            }
            Frames(1);
            Ragdoll* bodies[] = {Racer(0)->GetRagdoll(), Racer(1)->GetRagdoll()};
            Seconds(8.0f);
            for (int i = 0; i < 2; ++i) {
                SCOPED_TRACE(std::string(crowd.name) + ", body type " + std::to_string(body) +
                             ", racer " + std::to_string(i));
                EXPECT_EQ(m_bed->RespawnRequests(), 0);
                EXPECT_EQ(Racer(i)->GetRagdoll(), bodies[i]) << "no new body was grown";
                EXPECT_EQ(Racer(i)->BodiesLost(), 0);
            }
        }
    }
}

}  // namespace

namespace {

// The low walls behind the long-legs pickups (12 units high, like the courses' own): a racer on
// long legs walks over one with its body above it, while one on the starting legs is stopped by
// its bumper.
TEST_F(GiraffeTerrainTest, LongLegsStepOverALowWallThatStopsShortOnes) {
    struct Legs {
        const char* name;
        PowerUpType pickup;  // MEDIUM_NECK: no leg change, the starting legs (6 and 6)
        bool over;
    };
    const Legs cases[] = {
        {"starting legs", PowerUpType::MEDIUM_NECK, false},
        {"long legs", PowerUpType::LONG_LEGS, true},
        {"very long legs", PowerUpType::VERY_LONG_LEGS, true},
    };
    constexpr float WALL_X = 80.0f, WALL_HEIGHT = 12.0f;
    for (const Legs& legs : cases) {
        Engine::Get().Reset();
        Random::InitState(3);
        RacerTestBed::Settings s;
        s.racers = 6;
        s.walk = true;
        m_bed = RacerTestBed::Build(s);
        Frames(2);
        GroundFromTo(-200, 600);
        GameObject* wall = GameObject::Create("LowWall");
        wall->GetTransform()->SetPosition(Vector3(WALL_X, GROUND + WALL_HEIGHT * 0.5f, 0.0f));
        wall->GetTransform()->SetLocalScale(Vector3(10.0f, WALL_HEIGHT, 100.0f));
        wall->AddComponent<BoxCollider>();
        for (int i = 0; i < 6; ++i)
            Racer(i)->ApplyPowerUp(legs.pickup);
        Seconds(8.0f);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(legs.name) + ", racer " + std::to_string(i));
            const float x = Racer(i)->GetTransform()->Position().x;
            if (legs.over)
                EXPECT_GT(x, WALL_X + 40.0f) << "walked over the wall";
            else
                EXPECT_LT(x, WALL_X) << "stopped by the wall";
            EXPECT_EQ(Racer(i)->GetPlayState(), Giraffe::PlayState::PLAYING);
        }
    }
}

}  // namespace

namespace {

// A racer steered into one of the course's walls is stopped by its bumper and keeps its body,
// however long it presses on (a player heading straight up the screen lost the body at every
// wall it met).
TEST_F(GiraffeTerrainTest, PressingAgainstAWallKeepsTheBody) {
    for (int level : {0, 1, 4}) {
        Engine::Get().Reset();
        Random::InitState(3);
        RacerTestBed::Settings s;
        s.racers = 6;
        s.walk = true;
        m_bed = RacerTestBed::Build(s);
        Frames(2);
        GroundFromTo(-200, 600);
        constexpr float WALL_X = 70.0f;
        GameObject* wall = GameObject::Create("Wall");
        wall->GetTransform()->SetPosition(Vector3(WALL_X, GROUND + 50.0f, 0.0f));
        wall->GetTransform()->SetLocalScale(Vector3(10.0f, 100.0f, 120.0f));
        wall->AddComponent<BoxCollider>();
        std::vector<Ragdoll*> bodies;
        for (int i = 0; i < 6; ++i) {
            Racer(i)->SetLegLengthForLevel(level);
            bodies.push_back(Racer(i)->GetRagdoll());
        }
        Seconds(8.0f);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("growth level " + std::to_string(level) + ", racer " + std::to_string(i));
            EXPECT_LT(Racer(i)->GetTransform()->Position().x, WALL_X) << "stopped by the wall";
            EXPECT_EQ(Racer(i)->GetRagdoll(), bodies[size_t(i)]) << "no new body was grown";
            EXPECT_EQ(Racer(i)->BodiesLost(), 0);
            EXPECT_EQ(m_bed->RespawnRequests(), 0);
        }
    }
}

}  // namespace

namespace {

// A racer steered into a wall at a slant slides along it (players do this all the time). Its feet
// swing into the wall near the bottom and must not drag it down through the floor: after ten
// seconds of sliding it still stands at its height with its body, and walls of either height
// still hold it back. The wall is turned, the racers keep walking along +X.
TEST_F(GiraffeTerrainTest, SlidingAlongAWallAtASlantKeepsTheBodyAndTheHeight) {
    struct Case {
        const char* name;
        int level;
        float wallHeight;
        float yaw;  // the wall's face turned this far from head-on
    };
    const Case cases[] = {
        {"starting legs, tall wall, 50 degrees", 0, 100.0f, 50.0f},
        {"starting legs, tall wall, 30 degrees", 0, 100.0f, 30.0f},
        {"starting legs, tall wall, -40 degrees", 0, 100.0f, -40.0f},
        {"growth level 1, 27-unit wall, 40 degrees", 1, 27.0f, 40.0f},
        {"growth level 4, tall wall, 40 degrees", 4, 100.0f, 40.0f},
    };
    constexpr float WALL_X = 60.0f;
    for (const Case& c : cases) {
        Engine::Get().Reset();
        Random::InitState(3);
        RacerTestBed::Settings s;
        s.racers = 6;
        s.walk = true;
        m_bed = RacerTestBed::Build(s);
        Frames(2);
        ClearGround();
        Piece(Vector3(0.0f, GROUND - 5.0f, 0.0f), Vector3(2000.0f, 10.0f, 2000.0f), 0.0f);
        GameObject* wall = GameObject::Create("Wall");
        wall->GetTransform()->SetPosition(Vector3(WALL_X, GROUND + c.wallHeight * 0.5f, 0.0f));
        wall->GetTransform()->SetRotation(Quat::Euler(0.0f, c.yaw, 0.0f));
        wall->GetTransform()->SetLocalScale(Vector3(10.0f, c.wallHeight, 1200.0f));
        wall->AddComponent<BoxCollider>();
        // Which side of the wall a point is on: negative before it.
        const Vector3 normal = wall->GetTransform()->Rotation() * Vector3(1.0f, 0.0f, 0.0f);
        auto ahead = [&](const Vector3& p) {
            return glm::dot(p - Vector3(WALL_X, 0.0f, 0.0f), normal);
        };
        std::vector<Ragdoll*> bodies;
        for (int i = 0; i < 6; ++i) {
            Racer(i)->SetLegLengthForLevel(c.level);
            bodies.push_back(Racer(i)->GetRagdoll());
        }
        Seconds(1.5f);  // standing tall and walking, not yet at the wall
        std::vector<float> standing, lowest;
        for (int i = 0; i < 6; ++i) {
            standing.push_back(Racer(i)->GetTransform()->Position().y);
            lowest.push_back(standing.back());
        }
        for (int frame = 0; frame < 12 * 60; ++frame) {
            Frames(1);
            for (int i = 0; i < 6; ++i)
                lowest[size_t(i)] =
                    std::min(lowest[size_t(i)], Racer(i)->GetTransform()->Position().y);
        }
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(c.name) + ", racer " + std::to_string(i));
            Giraffe* g = Racer(i);
            const Vector3 p = g->GetTransform()->Position();
            EXPECT_LT(ahead(p), 0.0f) << "held back by the wall";
            EXPECT_GT(std::abs(p.z), 60.0f) << "slid along the wall";
            EXPECT_EQ(g->GetRagdoll(), bodies[size_t(i)]) << "no new body was grown";
            EXPECT_EQ(g->BodiesLost(), 0);
            EXPECT_FALSE(g->GetRagdoll()->HasFallenOff());
            EXPECT_GT(lowest[size_t(i)], standing[size_t(i)] - 0.25f * g->LegLength())
                << "sank from " << standing[size_t(i)];
        }
        EXPECT_EQ(m_bed->RespawnRequests(), 0);
    }
}

}  // namespace
