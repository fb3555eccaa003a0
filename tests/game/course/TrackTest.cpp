// The finish bubbles: handing them out, bursting with the racer's placing, and the finish shot
// for the player only.
#include <gtest/gtest.h>

#include "../race/RaceFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraController.h"
#include "game/course/Track.h"

using namespace engine;

namespace {
// The test reads the state on layer 0 of the Animator that sits on the camera controller's own
// object, so that controller and its Animator must exist, as they do after LoadRace.
bool CameraOrbits() {
    auto* animator = CameraController::Instance()->GetGameObject()->GetComponent<Animator>();
    return animator->GetCurrentAnimatorStateInfo(0).IsName("orbit at finish");
}
}  // namespace

TEST_F(RaceTest, BubblesAreHandedOutInOrder) {
    LoadRace(1);
    Track* track = Track::Instance();
    ASSERT_EQ(track->m_endBubbles.size(), 5u);
    // Of the five bubbles the first three are switched on and indexes 3 and 4 are off.
    track->InitEndBubbles(3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(track->m_endBubbles[size_t(i)]->GetGameObject()->ActiveSelf(), i < 3);
    EXPECT_EQ(track->GetAvailableEndBubble(), track->m_endBubbles[0].Get());
    // Asking for more bubbles than the track has switches on all five and goes no further.
    track->InitEndBubbles(9);
    for (const auto& b : track->m_endBubbles)
        EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    // Going from five down to two shows that a new call also switches bubbles off again.
    track->InitEndBubbles(2);
    track->ClearAllBubbleEffects();  // nothing burst: nothing changes
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(track->m_endBubbles[size_t(i)]->GetGameObject()->ActiveSelf(), i < 2);
        EXPECT_FALSE(track->m_endBubbles[size_t(i)]->IsBurst());
    }
    EXPECT_EQ(track->GetAvailableEndBubble(), track->m_endBubbles[0].Get());
    StartRace();
    const auto& racers = Controller()->AllGiraffes();
    // The count of finishers is raised by hand before each burst, where the tests below go through
    // FinishedRace.
    Controller()->IncNumberOfGiraffesFinished();
    Controller()->BurstBubble(*track->m_endBubbles[0]->GetGameObject(), *racers[1]);
    EXPECT_EQ(track->GetAvailableEndBubble(), track->m_endBubbles[1].Get());
    Controller()->IncNumberOfGiraffesFinished();
    Controller()->BurstBubble(*track->m_endBubbles[1]->GetGameObject(), *racers[2]);
    EXPECT_EQ(track->GetAvailableEndBubble(), nullptr) << "every switched-on bubble is burst";
}

TEST_F(RaceTest, TheSecondFinisherShows2ndAboveItsHead) {
    LoadRace(1);
    StartRace();
    Track* track = Track::Instance();
    const auto& racers = Controller()->AllGiraffes();
    // The racers finish against their list order, so a place taken from the index would show:
    // racer 3 gets place 1 and racer 1 gets place 2.
    Giraffe* first = racers[3].Get();
    Giraffe* second = racers[1].Get();
    BubbleAtEnd* a = track->m_endBubbles[0].Get();
    BubbleAtEnd* b = track->m_endBubbles[1].Get();
    first->FinishedRace();
    Controller()->BurstBubble(*a->GetGameObject(), *first);
    second->FinishedRace();
    Controller()->BurstBubble(*b->GetGameObject(), *second);
    // (the race screen shows each placing over its racer's head)
    EXPECT_EQ(Controller()->FinishPlace(3), 1);
    EXPECT_EQ(Controller()->FinishPlace(1), 2);
    EXPECT_TRUE(b->IsBurst());
    EXPECT_FALSE(b->GetGameObject()->GetComponent<MeshRenderer>()->Enabled())
        << "the skin vanishes";
    EXPECT_FALSE(b->GetGameObject()->GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_TRUE(b->m_burstEffects->ActiveSelf());
    EXPECT_FALSE(b->m_playerFinishedEffect->ActiveSelf()) << "an opponent's finish";
    EXPECT_FALSE(CameraOrbits()) << "no finish shot for an opponent";
    // Clearing ends the effects of a burst but does not undo it, so the renderer switched off by
    // the burst must still be off afterwards.
    track->ClearAllBubbleEffects();
    EXPECT_FALSE(b->m_burstEffects->ActiveSelf());
    EXPECT_FALSE(b->GetGameObject()->GetComponent<MeshRenderer>()->Enabled())
        << "the skin stays off";
}

TEST_F(RaceTest, ThePlayersBurstStartsTheFinishShot) {
    LoadRace(1);
    StartRace();
    // The last bubble is used on purpose: the place follows the order of finishing, so bubble 4
    // still gives the player place 1.
    BubbleAtEnd* bubble = Track::Instance()->m_endBubbles[4].Get();
    Player()->FinishedRace();
    Controller()->BurstBubble(*bubble->GetGameObject(), *Player());
    EXPECT_EQ(Controller()->PlayerPlace(), 1);
    EXPECT_TRUE(bubble->m_playerFinishedEffect->ActiveSelf());
    EXPECT_TRUE(CameraOrbits());
}
