// The opponent steering on a real course: nothing before the race, paths to the first free
// bubble, retargeting when it bursts, and the pause zones' hold and release.
#include <gtest/gtest.h>

#include "../race/RaceFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIController.h"
#include "game/ai/AIPauseZone.h"
#include "game/course/Track.h"

using namespace engine;

namespace {
// Reports whatever cycle value a test last wrote, so a zone watching it changes its answer only
// when the test says so, never with time. The initial 0.5 lies outside MakeZone's range, so a
// fresh zone says wait.
class Hazard : public MovingObstacle {
public:
    float GetCycleValue() override { return value; }
    float value = 0.5f;
};

// The result is used without a null check, so the racer passed in must carry the component; the
// player's racer is passed in too.
AIController* AIOf(Giraffe* g) {
    return g->GetGameObject()->GetComponent<AIController>();
}

/// A pause zone watching a hazard, going in the cycle range (0.2, 0.4).
BoxCollider* MakeZone(Hazard*& hazard) {
    // The hazard goes back through the reference parameter so that the test can turn its cycle
    // value later, while the zone keeps watching the same object.
    hazard = GameObject::Create("Crusher")->AddComponent<Hazard>();
    GameObject* go = GameObject::Create("PauseZone");
    go->SetLayer(Layers::NameToLayer("AIPauseZone"));
    auto* zone = go->AddComponent<AIPauseZone>();
    // The two lists are read in pairs by index: one minimum and one maximum make a single range,
    // with both bounds excluded.
    zone->m_goRangeMinValues = {0.2f};
    zone->m_goRangeMaxValues = {0.4f};
    zone->m_movingObstacle = hazard;
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    go->GetTransform()->SetPosition(
        {0, -500, 0});  // away from the course: contacts are called here
    return box;
}
}  // namespace

TEST_F(RaceTest, OpponentsWaitForTheRace) {
    LoadRace(1);
    Controller()->m_startScreen->GetComponent<StartScreen>()->PressedPlay();
    Seconds(3.0f);  // every opponent is on the grid, the countdown runs
    ASSERT_EQ(Controller()->AllGiraffes().size(), 5u);
    // Starts at 1 because the opponents are entries 1 to 4 of the five racers.
    for (size_t i = 1; i < 5; ++i) {
        Giraffe* g = Controller()->AllGiraffes()[i].Get();
        EXPECT_TRUE(AIOf(g)->Path().corners.empty()) << "no path is asked for before the race";
        EXPECT_LT(Vec::Magnitude(g->m_currentVelocity), 1e-3f);
    }
}

TEST_F(RaceTest, OpponentsHeadForTheFirstFreeBubble) {
    LoadRace(1);
    StartRace();
    Frames(2);
    Track* track = Track::Instance();
    Giraffe* opponent = Controller()->AllGiraffes()[1].Get();
    AIController* ai = AIOf(opponent);
    EXPECT_EQ(ai->Target(), track->m_endBubbles[0].Get());
    ASSERT_GE(ai->Path().corners.size(), 2u) << "a path over the course's mesh";
    EXPECT_GT(ai->Path().corners.back().x, 800.0f) << "ending at the bubbles";
    const float x0 = opponent->GetTransform()->Position().x;
    Seconds(2.0f);
    // At least 15 units in 2 seconds, an average of 7.5 units a second, so a racer merely nudged
    // off its place does not pass.
    EXPECT_GT(opponent->GetTransform()->Position().x, x0 + 15.0f);
    // Its bubble bursts: it retargets at once to the next free one.
    Giraffe* other = Controller()->AllGiraffes()[2].Get();
    // Another racer takes bubble 0, so the opponent under test loses its target without having
    // finished itself.
    other->FinishedRace();
    Controller()->BurstBubble(*track->m_endBubbles[0]->GetGameObject(), *other);
    Frames(1);
    EXPECT_EQ(ai->Target(), track->m_endBubbles[1].Get());
}

TEST_F(RaceTest, PauseZoneHoldsAnOpponentUntilTheCycleAllows) {
    LoadRace(1);
    StartRace();
    Hazard* hazard = nullptr;
    BoxCollider* zone = MakeZone(hazard);
    Giraffe* opponent = Controller()->AllGiraffes()[1].Get();
    AIController* ai = AIOf(opponent);
    // Gets the opponent walking first, so that the standstill measured later comes from the hold.
    Seconds(1.0f);
    ai->OnTriggerEnter(*zone);
    // Entering is enough to hold the racer; the zone's hazard is at 0.5, and no stay contact has
    // been reported yet.
    EXPECT_FALSE(ai->OkToMoveForward());
    ai->OnTriggerStay(*zone);  // cycle at 0.5: no go
    // Leaves time to come to a stop before the speed is measured.
    Seconds(1.5f);
    EXPECT_LT(Vec::Magnitude(opponent->m_currentVelocity), 1e-3f) << "held";
    // 0.3 lies inside (0.2, 0.4), and the next stay contact is what picks it up and frees the
    // racer.
    hazard->value = 0.3f;
    ai->OnTriggerStay(*zone);
    EXPECT_TRUE(ai->OkToMoveForward());
    hazard->value = 0.9f;
    ai->OnTriggerStay(*zone);
    EXPECT_TRUE(ai->OkToMoveForward()) << "once free it stays free inside the zone";
    Seconds(0.5f);
    EXPECT_GT(Vec::Magnitude(opponent->m_currentVelocity), 1.0f);
    ai->OnTriggerExit(*zone);
    EXPECT_TRUE(ai->OkToMoveForward());
    // Other triggers mean nothing to the steering.
    zone->GetGameObject()->SetLayer(0);
    // The hazard still stands at 0.9, which would hold the racer again if this counted as a pause
    // zone; only the changed layer makes the difference.
    ai->OnTriggerEnter(*zone);
    EXPECT_TRUE(ai->OkToMoveForward());
}

TEST_F(RaceTest, ThePlayersPathFinderIgnoresPauseZones) {
    LoadRace(1, GameController::ControlMode::PRESS_TO_MOVE);
    StartRace();
    Hazard* hazard = nullptr;
    BoxCollider* zone = MakeZone(hazard);
    AIController* ai = AIOf(Player());
    // The same contact, with the hazard at 0.5, holds an opponent in the test above.
    ai->OnTriggerEnter(*zone);
    PointerDown({270, 300});
    Seconds(1.0f);
    EXPECT_GT(Vec::Magnitude(Player()->m_currentVelocity), 1.0f) << "held screen: it walks on";
}

TEST_F(RaceTest, AnOpponentExplodingInsideAPauseZoneWalksOnAfterItsRespawn) {
    LoadRace(1);
    StartRace();
    Giraffe* opponent = Controller()->AllGiraffes()[1].Get();
    AIController* ai = AIOf(opponent);
    Seconds(1.5f);
    // A zone across the course just ahead of it, watching a hazard that never says go.
    Hazard* hazard = nullptr;
    BoxCollider* zone = MakeZone(hazard);
    // With a box of size 1 the local scale alone gives its extents: 16 along the course, 80 high
    // and 160 across.
    zone->SetSize({1, 1, 1});
    zone->GetTransform()->SetLocalScale({16, 80, 160});
    // The centre is 20 units ahead and the half depth is 8, so the near face is 12 units away: the
    // racer starts outside and has to walk in. Here the physics reports the contact, not the test.
    zone->GetTransform()->SetPosition(opponent->GetTransform()->Position() + Vector3(20, 0, 0));
    // Stops at the first frame of the hold and gives up after 120 frames, two seconds, so a missed
    // contact fails the assertion below instead of looping forever.
    for (int i = 0; i < 120 && ai->OkToMoveForward(); ++i)
        Frames(1);
    ASSERT_FALSE(ai->OkToMoveForward()) << "it walked into the zone";
    Seconds(1.0f);
    ASSERT_LT(Vec::Magnitude(opponent->m_currentVelocity), 1e-3f) << "held";

    opponent->Explode();
    EXPECT_TRUE(ai->OkToMoveForward()) << "switched off inside the zone, it has left it";
    Seconds(1.1f);  // the respawn, at the start, well before the zone
    ASSERT_EQ(opponent->GetPlayState(), Giraffe::PlayState::PLAYING);
    // Measured after the respawn, since the racer is back at the start and its earlier position
    // says nothing about walking on.
    const float x0 = opponent->GetTransform()->Position().x;
    Seconds(1.0f);
    EXPECT_GT(opponent->GetTransform()->Position().x, x0 + 5.0f) << "it walks on";
}

TEST_F(RaceTest, OpponentsDrawTheirPathsOnlyIntoASinkTheyAreGiven) {
    DebugLineSink sink;
    LoadRace(1);
    StartRace();
    Frames(3);
    EXPECT_TRUE(sink.All().empty()) << "no sink given: nothing is drawn anywhere";
    // The setter is static, so one call hands the sink to the steering of every racer, not just
    // the opponent looked at below.
    AIController::SetDebugLineSink(&sink);
    Frames(2);
    Giraffe* opponent = Controller()->AllGiraffes()[1].Get();
    const size_t corners = AIOf(opponent)->Path().corners.size();
    ASSERT_GE(corners, 2u);
    // The sink may hold other racers' paths as well, hence "at least": a path of 5 corners adds 4
    // lines to the total.
    const size_t all = sink.All().size();
    EXPECT_GE(all, corners - 1) << "a red line between each two corners of a path";
    opponent->GetGameObject()->SetActive(false);
    // No frame runs after the switch-off, so the lines must go during SetActive itself, and
    // exactly this racer's share of them.
    EXPECT_EQ(sink.All().size(), all - (corners - 1)) << "a racer switched off takes its path away";
    AIController::SetDebugLineSink(nullptr);
}
