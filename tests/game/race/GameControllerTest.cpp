// The race controller: the player's joypad and press-to-move, the opponents, the respawn search,
// the racers' host queries and the damage of a stomp.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIController.h"
#include "game/course/RespawnPointsManager.h"

using namespace engine;

namespace {
float TargetLength() {
    return Vec::Magnitude(GameController::Instance()->PlayerGiraffe()->m_targetUnitVelocity);
}
}  // namespace

TEST_F(RaceTest, JoypadDeadZoneAndFullSpeed) {
    // The radii are pixels of the 1080 x 1920 reference screen, scaled with the canvas: on a
    // half-size screen a drag of half the length does the same.
    struct Case {
        Vector2 drag;  // reference pixels
        float speed;
    };
    const Case cases[] = {{{59, 0}, 0.0f},
                          {{0, -105}, 0.5f},
                          {{-74.246f, 74.246f}, 0.5f},
                          {{150, 0}, 1.0f},
                          {{0, 400}, 1.0f}};
    for (float scale : {1.0f, 0.5f, 0.25f}) {
        Engine::Get().Reset();  // a fresh game for each screen size
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
        Input::SetScreenSize(Vector2(1080, 1920) * scale);
        LoadRace();
        StartRace();
        EXPECT_FLOAT_EQ(Controller()->ScreenScale(), scale);
        const Vector2 down = Vector2(540, 600) * scale;
        PointerDown(down);
        Frames(1);
        for (const Case& c : cases) {
            PointerMove(down + c.drag * scale);
            Frames(1);
            EXPECT_NEAR(TargetLength(), c.speed, 1e-3f)
                << c.drag.x << "," << c.drag.y << " at scale " << scale;
        }
        EXPECT_TRUE(Controller()->IsPressingScreen());
        EXPECT_TRUE(Controller()->IsJoypadHeld());
        PointerUp(down + Vector2(400, 0) * scale);
        Frames(1);
        EXPECT_EQ(Player()->m_targetUnitVelocity, Vec::Zero) << "the frame the press ends is still";
        EXPECT_FALSE(Controller()->IsPressingScreen());
    }
}

TEST_F(RaceTest, JoypadUpTheScreenDrivesAlongTheCourse) {
    LoadRace();
    StartRace();
    Seconds(2.5f);  // the camera has settled behind the racer
    PointerDown({270, 300});
    Frames(1);
    PointerMove({270, 500});
    Frames(1);
    // Forward is the control form's y (world +X); the camera's yaw turns it a little.
    EXPECT_GT(Player()->m_targetUnitVelocity.y, 0.9f);
    EXPECT_LT(std::abs(Player()->m_targetUnitVelocity.x), 0.3f);
}

TEST_F(RaceTest, AQuickDragInOneFrameSteersFromWhereThePressBegan) {
    // On a slow frame the press and the first part of the drag arrive together: the joypad's
    // centre is where the finger went down, so the drag counts, as a slow one would.
    LoadRace();
    StartRace();
    Seconds(2.5f);
    PointerDown({270, 300});
    PointerMove({270, 400});
    PointerMove({270, 500});
    Frames(1);
    EXPECT_TRUE(Controller()->IsJoypadHeld());
    EXPECT_FLOAT_EQ(Controller()->JoypadCentre().x, 270.0f);
    EXPECT_FLOAT_EQ(Controller()->JoypadCentre().y, 300.0f);
    EXPECT_NEAR(TargetLength(), 1.0f, 1e-3f) << "200 pixels up is full speed";
    EXPECT_GT(Player()->m_targetUnitVelocity.y, 0.9f);
    PointerUp({270, 500});
    Frames(1);
    // The next press, slow this time, starts from its own point.
    PointerDown({100, 600});
    Frames(1);
    EXPECT_FLOAT_EQ(Controller()->JoypadCentre().x, 100.0f);
    EXPECT_FLOAT_EQ(Controller()->JoypadCentre().y, 600.0f);
    EXPECT_LT(TargetLength(), 1e-3f) << "no drag yet";
}

TEST_F(RaceTest, APressInOneFrameLeavesTheScreenUnpressed) {
    LoadRace();
    StartRace();
    PointerDown({100, 100});
    PointerUp({100, 100});
    Frames(1);
    EXPECT_FALSE(Controller()->IsPressingScreen());
    EXPECT_EQ(Player()->m_targetUnitVelocity, Vec::Zero);
}

TEST_F(RaceTest, PressesBeforeTheRaceAreNotRead) {
    LoadRace();
    const Vector3 start = Player()->GetTransform()->Position();
    PointerDown({270, 300});
    Frames(1);
    PointerMove({270, 600});
    Seconds(1.0f);
    EXPECT_FALSE(Controller()->IsPressingScreen());
    Vector3 moved = Player()->GetTransform()->Position() - start;
    moved.y = 0.0f;  // the body rises onto its legs meanwhile
    EXPECT_LT(Vec::Magnitude(moved), 1.0f);
    // Still held when the race starts: with the joypad it steers nothing until the finger is
    // lifted and the screen pressed anew (the steering hint tells the player so).
    StartRace();
    Frames(10);
    EXPECT_FALSE(Controller()->IsPressingScreen());
    EXPECT_FALSE(Controller()->IsJoypadHeld());
    EXPECT_TRUE(Controller()->IsHeldThroughStart());
    EXPECT_EQ(Player()->m_targetUnitVelocity, Vec::Zero);
    PointerUp({270, 600});
    Frames(1);
    EXPECT_FALSE(Controller()->IsHeldThroughStart());
    // Pressed anew: it steers from its own point.
    PointerDown({270, 300});
    Frames(1);
    PointerMove({270, 600});
    Frames(1);
    EXPECT_TRUE(Controller()->IsJoypadHeld());
    EXPECT_FLOAT_EQ(Controller()->JoypadCentre().y, 300.0f);
    EXPECT_NEAR(TargetLength(), 1.0f, 1e-3f) << "a 300-pixel drag is full speed";
    EXPECT_GT(Player()->m_targetUnitVelocity.y, 0.8f) << "up the screen: along the course";
    PointerUp({270, 600});
    Frames(1);
    EXPECT_FALSE(Controller()->IsPressingScreen());
    EXPECT_EQ(Player()->m_targetUnitVelocity, Vec::Zero);
}

TEST_F(RaceTest, PressToMoveDrivesAPressHeldThroughTheCountdownAtOnce) {
    LoadRace(0, GameController::ControlMode::PRESS_TO_MOVE);
    PointerDown({270, 300});
    Frames(1);
    StartRace();
    Frames(2);
    EXPECT_TRUE(Controller()->IsPressingScreen()) << "pressing moves from the race's first frame";
    EXPECT_NEAR(TargetLength(), 1.0f, 1e-3f);
}

TEST_F(RaceTest, APressReleasedBeforeTheRaceDoesNotSteer) {
    // Pressed and let go during the countdown: nothing is held at the start signal.
    LoadRace();
    PointerDown({270, 300});
    Frames(1);
    PointerUp({270, 300});
    StartRace();
    Frames(5);
    EXPECT_FALSE(Controller()->IsPressingScreen());
    EXPECT_EQ(Player()->m_targetUnitVelocity, Vec::Zero);
}

TEST_F(RaceTest, PressToMoveFollowsThePathWhileHeld) {
    LoadRace(0, GameController::ControlMode::PRESS_TO_MOVE);
    auto* ai = Player()->GetGameObject()->GetComponent<AIController>();
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->Enabled()) << "the path-finder aims the player's racer";
    StartRace();
    // The controller zeroes the target and accelerates in one call; the path-finder aims the
    // racer again afterwards in the same frame, so the racer's speed tells what drove it.
    Seconds(0.5f);
    EXPECT_LT(Vec::Magnitude(Player()->m_currentVelocity), 1e-3f) << "not pressed: still";
    PointerDown({270, 300});
    Frames(2);
    EXPECT_TRUE(Controller()->IsPressingScreen());
    EXPECT_NEAR(TargetLength(), 1.0f, 1e-3f) << "held: the path's direction";
    EXPECT_GT(Player()->m_targetUnitVelocity.y, 0.5f) << "toward the bubbles, along the course";
    const float x0 = Player()->GetTransform()->Position().x;
    Seconds(2.0f);
    EXPECT_GT(Player()->GetTransform()->Position().x, x0 + 10.0f);
    const float speed = Vec::Magnitude(Player()->m_currentVelocity);
    PointerUp({270, 300});
    Frames(1);
    EXPECT_FALSE(Controller()->IsPressingScreen());
    EXPECT_LT(Vec::Magnitude(Player()->m_currentVelocity), speed)
        << "released: slowing from that frame";
    Seconds(1.0f);
    EXPECT_LT(Vec::Magnitude(Player()->m_currentVelocity), 1e-3f);
}

TEST_F(RaceTest, TheJoypadSwitchesThePlayersPathFinderOff) {
    LoadRace();
    EXPECT_FALSE(Player()->GetGameObject()->GetComponent<AIController>()->Enabled());
    EXPECT_TRUE(Player()->IsPlayer());
    EXPECT_EQ(Player()->PlayerNumber(), 0);
    ASSERT_EQ(Controller()->AllGiraffes().size(), 1u) << "opponents come with the pre-race";
}

TEST_F(RaceTest, OpponentsTakeTheirGridPlacesAndBodies) {
    LoadRace(1);  // four opponents from the second level on
    StartRace();
    const auto& racers = Controller()->AllGiraffes();
    ASSERT_EQ(racers.size(), 5u);
    Transform* start = RespawnPointsManager::Instance()->GetRespawnPoint(0)->GetTransform();
    for (int n = 0; n < 4; ++n) {
        Giraffe* g = racers[size_t(n + 1)].Get();
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->IsPlayer());
        EXPECT_EQ(g->PlayerNumber(), n + 1);
        EXPECT_TRUE(g->m_bodyTypes[size_t(n + 1)]->ActiveSelf())
            << "opponent " << n << " wears body " << n + 1;
    }
    // Opponent 3 stood 64 behind the start and 10 to its side (it has not got far yet).
    Vector3 p = racers[4]->GetTransform()->Position();
    EXPECT_LT(p.x, start->Position().x - 30.0f);
}

TEST_F(RaceTest, OpponentCountPastTheTableUsesItsLastEntry) {
    GameController* controller = LoadRace(20);
    controller->m_numOpponentsInEachLevel = {1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 3};
    EXPECT_EQ(controller->NumOpponentGiraffes(), 3);
    controller->m_numOpponentsInEachLevel = {0};
    EXPECT_EQ(controller->NumOpponentGiraffes(), 0);
    StartRace();
    EXPECT_EQ(controller->AllGiraffes().size(), 1u) << "no opponents: the player races alone";
}

TEST_F(RaceTest, RespawnSearchSkipsSpotsTakenByRacingRacers) {
    LoadRace();
    GameController* controller = Controller();
    Transform* marker = RespawnPointsManager::Instance()->GetRespawnPoint(0)->GetTransform();
    Giraffe* player = Player();
    // The player's racer stands on the marker: the first free candidate is 25 to the side.
    player->GetTransform()->SetPosition(marker->Position() + Vector3(0, 400, 0));
    Vector3 p = controller->GetRespawnPoint(marker);
    EXPECT_NEAR(Vec::Distance(p, marker->Position() - marker->Forward() * 25.0f), 0.0f, 1e-3f);
    // 22 units away (whatever the height) no longer blocks the marker itself.
    player->GetTransform()->SetPosition(marker->Position() + marker->Forward() * 22.0f +
                                        Vector3(0, -90, 0));
    EXPECT_NEAR(Vec::Distance(controller->GetRespawnPoint(marker), marker->Position()), 0.0f,
                1e-3f);
    player->GetTransform()->SetPosition(marker->Position() + marker->Forward() * 21.0f);
    EXPECT_GT(Vec::Distance(controller->GetRespawnPoint(marker), marker->Position()), 1.0f);
    // A racer that is respawning, or has finished, blocks nothing.
    player->GetTransform()->SetPosition(marker->Position());
    for (auto state : {Giraffe::PlayState::RESPAWNING, Giraffe::PlayState::POST_RACE}) {
        player->m_playState = state;
        EXPECT_NEAR(Vec::Distance(controller->GetRespawnPoint(marker), marker->Position()), 0.0f,
                    1e-3f);
    }
}

TEST_F(RaceTest, WithEveryRespawnSpotTakenTheRacerComesBackOnTheMarker) {
    LoadRace(1);
    StartRace();
    GameController* controller = Controller();
    Transform* marker = RespawnPointsManager::Instance()->GetRespawnPoint(0)->GetTransform();
    // Four racing racers, each between four of the nine spots, take all of them.
    const Vector3 right = marker->Right() * 25.0f, side = -marker->Forward() * 25.0f;
    const float rows[] = {-0.5f, -0.5f, -1.5f, -1.5f}, sides[] = {0.5f, -0.5f, 0.5f, -0.5f};
    ASSERT_GE(controller->AllGiraffes().size(), 4u);
    for (int i = 0; i < 4; ++i)
        controller->AllGiraffes()[size_t(i)]->GetTransform()->SetPosition(
            marker->Position() + right * rows[i] + side * sides[i]);
    const Vector3 p = controller->GetRespawnPoint(marker);
    EXPECT_NEAR(Vec::Distance(p, marker->Position()), 0.0f, 1e-3f)
        << "on the course, not at the world's origin";
}

TEST_F(RaceTest, StompStaggersOnlySmallRacersNearby) {
    LoadRace(1);
    StartRace();
    const auto& racers = Controller()->AllGiraffes();
    Giraffe* stomper = racers[0].Get();
    Giraffe* small = racers[1].Get();
    Giraffe* far = racers[2].Get();
    Giraffe* big = racers[3].Get();
    stomper->m_upperLegLength = stomper->m_lowerLegLength = 100.0f;
    small->m_upperLegLength = small->m_lowerLegLength = 20.0f;  // 20% of the stomper's legs
    far->m_upperLegLength = far->m_lowerLegLength = 20.0f;
    big->m_upperLegLength = big->m_lowerLegLength = 60.0f;  // 60%
    const Vector3 centre = small->GetTransform()->Position();
    big->GetTransform()->SetPosition(centre + Vector3(5, 0, 0));
    far->GetTransform()->SetPosition(centre + Vector3(0, 0, 200));
    stomper->GetTransform()->SetPosition(centre);
    Controller()->DamageWithinRadius(stomper, centre, 50.0f);
    EXPECT_TRUE(small->IsStaggering());
    EXPECT_FALSE(far->IsStaggering());
    EXPECT_FALSE(big->IsStaggering());
    EXPECT_FALSE(stomper->IsStaggering());
}

TEST_F(RaceTest, AnExplodedRacerIsBackASecondLater) {
    LoadRace();
    StartRace();
    Giraffe* player = Player();
    player->Explode();
    EXPECT_FALSE(player->GetGameObject()->ActiveSelf());
    Seconds(0.9f);
    EXPECT_FALSE(player->GetGameObject()->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(player->GetGameObject()->ActiveSelf());
    EXPECT_EQ(player->GetPlayState(), Giraffe::PlayState::PLAYING);
}

TEST_F(RaceTest, ARacerGoneBeforeItsRespawnIsSkipped) {
    LoadRace();
    StartRace();
    Giraffe* other = Controller()->AllGiraffes()[1].Get();
    ASSERT_NE(other, Player());
    other->Explode();
    Player()->Explode();
    ASSERT_EQ(other->GetPlayState(), Giraffe::PlayState::RESPAWNING);
    const auto live = [] {
        int n = 0;
        for (const Ref<Giraffe>& g : Controller()->AllGiraffes())
            n += g.Get() != nullptr;
        return n;
    };
    const int before = live();
    LogCapture log;
    Engine::DestroyImmediate(Player()->GetGameObject());
    Seconds(1.5f);  // the waiting respawn finds nothing and does nothing
    EXPECT_EQ(live(), before - 1) << "nothing was made in the gone racer's place";
    EXPECT_EQ(Player(), nullptr);
    EXPECT_EQ(other->GetPlayState(), Giraffe::PlayState::PLAYING)
        << "the other racer's respawn, due at the same time, still ran";
    EXPECT_TRUE(other->GetGameObject()->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
