/*
 * Tests how a racer explodes and comes back. A racer that loses the ground, ends a step far below
 * the course or finishes a stagger goes from PLAYING to RESPAWNING, is switched off, flings copies
 * of its parts and plays again about a second later with a new body. A separate, slower path
 * replaces a body whose hip joint broke while the racer goes on walking. MakeBed has to run before
 * Racer, because the racers come from the bed, and simulated time passes only through Seconds and
 * Frames. Delays are checked by looking just before and just after they run out.
 */
#include <algorithm>
#include <set>

#include "RacerFixture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

class GiraffeExplosionTest : public RacerTest {};

TEST_F(GiraffeExplosionTest, OffTheEdgeForThreeSecondsExplodes) {
    MakeBed();
    Giraffe* g = Racer();
    GroundFromTo(-100.0f, 1.5f);  // front feet over the gap; the body settles on its bumper
    Seconds(2.9f);
    EXPECT_TRUE(g->m_offEdge);
    EXPECT_TRUE(g->m_lyingOnBelly);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_NEAR(g->m_offEdgeTimer, 2.9f, 0.05f);
    // The total is now 3.1 seconds, just past the limit of three, while the checks above ran at
    // 2.9.
    Seconds(0.2f);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::RESPAWNING);
    EXPECT_FALSE(g->GetGameObject()->ActiveSelf());
    EXPECT_EQ(m_bed->RespawnRequests(), 1);
}

TEST_F(GiraffeExplosionTest, BackOnTheGroundBeforeThreeSecondsStartsTheTimerAgain) {
    MakeBed();
    Giraffe* g = Racer();
    GroundFromTo(-100.0f, 1.5f);
    Seconds(2.5f);
    ASSERT_TRUE(g->m_offEdge);
    // Full ground under all the feet must clear the timer, not merely pause it. If the first 2.5
    // seconds still counted, the second spell would reach three after another half second and the
    // racer would explode.
    GroundFromTo(-100.0f, 100.0f);
    Seconds(0.1f);
    EXPECT_FALSE(g->m_offEdge);
    EXPECT_FLOAT_EQ(g->m_offEdgeTimer, 0.0f);
    GroundFromTo(-100.0f, 1.5f);
    Seconds(2.5f);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING)
        << "5 seconds off the edge, never 3 in a row";
}

TEST_F(GiraffeExplosionTest, ExplosionFlingsLimbCopiesAndTheRacerComesBackASecondLater) {
    MakeBed();
    Giraffe* g = Racer();
    // Moved well away from the start, so that the position checks near zero further down can pass
    // only if the respawn really carried the racer back.
    g->GetTransform()->SetPosition(Vector3(30, 15, 5));
    Seconds(0.5f);
    // Kept only to compare addresses later; the old body is not read through this pointer after
    // the explosion.
    Ragdoll* bodyBefore = g->GetRagdoll();
    // Nothing may be loose beforehand, or the count of nine below would not belong to the
    // explosion alone.
    ASSERT_TRUE(LooseBodies().empty());

    g->Explode();
    g->Explode();  // a second cause in the same step explodes nothing more
    EXPECT_EQ(m_bed->RespawnRequests(), 1);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::RESPAWNING);
    EXPECT_FALSE(g->GetGameObject()->ActiveSelf());
    // The body and the eight leg segments fly off as copies.
    std::vector<GameObject*> limbs = LooseBodies();
    EXPECT_EQ(limbs.size(), 9u);
    int bodies = 0;
    for (GameObject* limb : limbs) {
        auto* rb = limb->GetComponent<Rigidbody>();
        EXPECT_TRUE(rb->Enabled());
        EXPECT_FALSE(rb->IsKinematic());
        EXPECT_TRUE(rb->UseGravity());
        EXPECT_EQ(limb->GetTransform()->Parent(), nullptr);
        // A Ragdoll component tells the copy of the body from the leg segments. The box collider
        // check below leaves the body out for the same reason.
        if (limb->GetComponent<Ragdoll>())
            ++bodies;
        if (auto* box = limb->GetComponent<BoxCollider>(); box && !limb->GetComponent<Ragdoll>()) {
            EXPECT_TRUE(box->Enabled()) << "a limb's box collider comes on";
        }
    }
    EXPECT_EQ(bodies, 1);
    Frames(3);
    float spread = 0.0f;
    for (GameObject* limb : LooseBodies())
        spread = std::max(spread, Vec::Magnitude(limb->GetComponent<Rigidbody>()->Velocity()));
    EXPECT_GT(spread, 10.0f) << "the limbs are flung";

    // With the three frames above (0.05 s) this makes 0.9 seconds since the explosion, still short
    // of the respawn. The next 0.2 takes it to 1.1, just past it.
    Seconds(0.85f);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::RESPAWNING);
    Seconds(0.2f);
    ASSERT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_TRUE(g->GetGameObject()->ActiveSelf());
    const Vector3 p = g->GetTransform()->Position();
    // Back at the respawn point (the bed's start) standing on straight legs.
    EXPECT_NEAR(p.x, 0.0f, 0.5f);
    EXPECT_NEAR(p.z, 0.0f, 0.5f);
    // The tolerance is wide because about a tenth of a second of movement has already run since
    // the respawn.
    EXPECT_NEAR(p.y, GROUND + g->HeightOfBodyOnStraightLegs(), 1.0f);
    EXPECT_NE(g->GetRagdoll(), bodyBefore) << "a new body";
    EXPECT_NE(g->GetRagdoll(), nullptr);
    for (const Ref<Leg>& leg : g->Legs())
        EXPECT_NEAR(leg->FootPosition().y, GROUND, 1e-3f);

    // Every limb copy goes between 2 and 3 seconds after the explosion.
    Seconds(0.8f);  // 1.9 s
    EXPECT_EQ(LooseBodies().size(), 9u);
    Seconds(1.2f);  // 3.1 s
    EXPECT_TRUE(LooseBodies().empty());
}

TEST_F(GiraffeExplosionTest, TwoLeggedRacerFlingsOnlyItsStandingLegs) {
    RacerTestBed::Settings s;
    // Body type 5 stands on two of its four legs, so the explosion gives 1 body + 2 legs × 2
    // segments = 5 copies.
    s.bodyType = 5;
    MakeBed(s);
    Racer()->Explode();
    EXPECT_EQ(LooseBodies().size(), 5u) << "body and two legs of two segments";
}

TEST_F(GiraffeExplosionTest, FinishedOrSwitchedOffRacersDoNotExplode) {
    MakeBed();
    Giraffe* g = Racer();
    g->FinishedRace();
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::POST_RACE);
    EXPECT_EQ(m_bed->Finishers(), 1);
    // Both ways into an explosion are tried after the finish: the direct call, and a step ending
    // at −50, far below the −10 limit.
    g->Explode();
    g->StepCompleted(Vector3(0, -50, 0), 0.0f, Vector3(0, -50, 0));
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::POST_RACE);
    EXPECT_TRUE(g->GetGameObject()->ActiveSelf());
    EXPECT_EQ(m_bed->RespawnRequests(), 0);
    EXPECT_TRUE(LooseBodies().empty());
}

TEST_F(GiraffeExplosionTest, StepEndingBelowTheCourseExplodes) {
    MakeBed();
    Giraffe* g = Racer();
    // The two heights lie a tenth of a unit either side of the −10 limit.
    const Vector3 fallen(0, -10.1f, 0), above(0, -9.9f, 0), ground(0, GROUND, 0);
    g->StepCompleted(above, 0.0f, above);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    // A straight leg poking through the ground from a standing racer has not fallen.
    g->StepCompleted(ground, 0.0f, fallen);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    // The last argument is the same as in the call before, so the first one, now below the limit
    // too, is what makes the difference.
    g->StepCompleted(fallen, 0.0f, fallen);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::RESPAWNING);
}

TEST_F(GiraffeExplosionTest, StiltsOnLowGroundDoNotExplode) {
    MakeBed();
    Giraffe* g = Racer();
    g->ApplyPowerUp(PowerUpType::STIFF_LEGS);  // 30-unit stilts under a body 14 above the ground
    Seconds(1.0f);
    // From 14 units up, straight 30-unit legs would reach 16 units under the ground. That must
    // lift the racer and not count as a fall.
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_EQ(m_bed->RespawnRequests(), 0);
    EXPECT_GT(g->GetTransform()->Position().y, GROUND + 25.0f) << "up on its stilts";
}

TEST_F(GiraffeExplosionTest, FallingIntoTheVoidExplodes) {
    MakeBed();
    Giraffe* g = Racer();
    GroundFromTo(200.0f, 300.0f);  // nothing under the racer at all
    int frames = 0;
    // The cap of 120 frames, two seconds, ends the loop even if the racer does not explode; the
    // frame check below then fails instead of the test hanging.
    while (g->GetPlayState() == Giraffe::PlayState::PLAYING && frames < 120) {
        Frames(1);
        ++frames;
    }
    // Long before the off-edge timer: a step ended below −10.
    EXPECT_LT(frames, 60);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::RESPAWNING);
    Seconds(1.05f);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
}

TEST_F(GiraffeExplosionTest, FallenOffBodyRegrowsAfterThreeSecondsAndFliesNoCopy) {
    RacerTestBed::Settings s;
    s.walk = true;
    MakeBed(s);
    Giraffe* g = Racer();
    Seconds(0.3f);
    Ragdoll* body = g->GetRagdoll();
    ASSERT_TRUE(body->m_hipJoint);
    Engine::DestroyImmediate(body->m_hipJoint.Get());  // as a hard knock breaks the joint
    Frames(1);
    EXPECT_TRUE(body->HasFallenOff());
    EXPECT_EQ(body->GetTransform()->Parent(), nullptr) << "it stays where it fell";
    // Reference point for both checks after the next second: the lying body may drift less than
    // one unit along x, while the racer must get more than 20 ahead.
    const Vector3 fellAt = body->GetTransform()->Position();
    Seconds(1.0f);
    EXPECT_LT(body->GetTransform()->Position().x, fellAt.x + 1.0f)
        << "the racer walked on without it";
    EXPECT_GT(g->GetTransform()->Position().x, fellAt.x + 20.0f);

    // An explosion now launches no copy of the lying body.
    const size_t before = LooseBodies().size();
    // Counted as a difference, since the lying body may itself be among the loose ones. Without
    // the body's copy only 4 legs × 2 segments = 8 are added. The respawn comes about 2.1 seconds
    // after the joint broke, before the three-second regrowth is due, so the new body is the
    // respawn's work.
    g->Explode();
    EXPECT_EQ(LooseBodies().size() - before, 8u);
    Seconds(1.1f);
    ASSERT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_NE(g->GetRagdoll(), body) << "the respawn grew a new body";
}

TEST_F(GiraffeExplosionTest, WalkingRacersKeepTheirBodiesButAHardKnockBreaksTheHip) {
    RacerTestBed::Settings s;
    s.racers = 6;
    s.walk = true;
    MakeBed(s);
    Racer(2)->ApplyPowerUp(PowerUpType::STIFF_LEGS);  // a quick rise on stilts
    Racer(3)->ApplyPowerUp(PowerUpType::VERY_LONG_LEGS);
    Seconds(4.0f);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(Racer(i)->GetPlayState(), Giraffe::PlayState::PLAYING) << "racer " << i;
        EXPECT_FALSE(Racer(i)->GetRagdoll()->HasFallenOff()) << "racer " << i;
        // The body rides on the racer: the torso stays near where the template put it.
        Transform* torso = Racer(i)->GetRagdoll()->m_hipJoint->GetTransform();
        // The allowed distance grows with the racer's scale, because the racers need not be the
        // same size.
        EXPECT_LT(Vec::Distance(torso->Position(), Racer(i)->GetTransform()->Position()),
                  4.0f * Racer(i)->m_scale)
            << "racer " << i;
    }
    Ragdoll* body = Racer(0)->GetRagdoll();
    // 400 up and 300 along z make a change of 500 units a second, given to the torso alone so that
    // it is torn from the racer at the hip.
    body->m_hipJoint->GetGameObject()->GetComponent<Rigidbody>()->AddForce(
        Vector3(0, 400, 300), ForceMode::VelocityChange);
    Frames(2);
    EXPECT_TRUE(body->HasFallenOff());
}

TEST_F(GiraffeExplosionTest, FallenOffBodyIsReplacedWhileTheRacerWalks) {
    RacerTestBed::Settings s;
    s.walk = true;
    MakeBed(s);
    Giraffe* g = Racer();
    Seconds(0.3f);
    Ragdoll* body = g->GetRagdoll();
    Engine::DestroyImmediate(body->m_hipJoint.Get());
    Seconds(2.9f);
    // Until the replacement grows, the racer still reports the fallen body as its ragdoll.
    EXPECT_EQ(g->GetRagdoll(), body);
    Seconds(0.2f);
    Ragdoll* fresh = g->GetRagdoll();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, body);
    EXPECT_FALSE(fresh->HasFallenOff());
    EXPECT_TRUE(fresh->GetTransform()->IsChildOf(g->GetTransform()));
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
}

// A race ends by destroying its racers; whatever they left lying (a body that fell off, limbs
// in flight) must leave the physics world with them, or every race adds to it.
TEST_F(GiraffeExplosionTest, ADestroyedRacerTakesItsFallenBodyOutOfTheWorld) {
    RacerTestBed::Settings empty;
    empty.racers = 0;
    MakeBed(empty);
    // The bodies of a bed without racers are the baseline that the world must return to at the
    // end.
    const size_t bedAlone = PhysicsSystem::Get().BodyCount();
    // Without the reset the first bed would still be counted beside the second.
    Engine::Get().Reset();

    RacerTestBed::Settings s;
    s.walk = true;
    MakeBed(s);
    Giraffe* g = Racer();
    Seconds(0.3f);
    Ragdoll* body = g->GetRagdoll();
    ASSERT_TRUE(body->m_hipJoint);
    Engine::DestroyImmediate(body->m_hipJoint.Get());  // as a hard knock breaks the joint
    Frames(1);
    ASSERT_TRUE(body->HasFallenOff());
    // The Ref turns false once the body is destroyed, which a raw pointer could not show.
    Ref<Ragdoll> fallen(body);
    g->Explode();
    Seconds(0.2f);
    // Destroyed 0.2 seconds after the explosion, while the limbs are still in flight and before
    // the respawn is due, so both kinds of leftovers are covered.
    Engine::Destroy(g->GetGameObject());
    Seconds(3.5f);  // the flung limbs' time runs out
    EXPECT_FALSE(fallen) << "the fallen body went with its racer";
    EXPECT_EQ(PhysicsSystem::Get().BodyCount(), bedAlone);
}

TEST_F(GiraffeExplosionTest, RespawnFacesThePointAndStandsOnStraightLegs) {
    MakeBed();
    Giraffe* g = Racer();
    GameObject* point = GameObject::Create("Point");
    point->GetTransform()->SetPosition(Vector3(40, 5, 10));
    point->GetTransform()->SetRotation(Quat::Euler(0, 30, 0));
    GroundFromTo(-100.0f, 100.0f);
    g->m_currentVelocity = Vector3(0, 3, 0);
    g->Explode();
    // Called directly, without waiting out the delay, so the point is the test's own. No frame
    // runs before the checks, which is why they can be this tight.
    g->Respawn(point->GetTransform());
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_NEAR(g->Direction(), 30.0f, 1e-3f);
    const Vector3 p = g->GetTransform()->Position();
    EXPECT_NEAR(Vec::Distance(p, Vector3(40, 5 + g->HeightOfBodyOnStraightLegs(), 10)), 0.0f,
                1e-3f);
    // The motion of the body starts again from zero, while m_currentVelocity, checked next, is
    // kept.
    EXPECT_EQ(g->Velocity(), Vector3(0.0f));
    EXPECT_EQ(g->m_currentVelocity, Vector3(0, 3, 0)) << "the driving speed carries over";
    EXPECT_FALSE(g->IsStaggering());
}

TEST_F(GiraffeExplosionTest, StaggerEndsInAnExplosion) {
    MakeBed();
    Giraffe* g = Racer();
    g->DoStagger(0.5f);
    EXPECT_TRUE(g->IsStaggering());
    // The stagger lasts 0.5 seconds: at 0.45 the racer still plays, at 0.6 it has exploded and the
    // stagger is cleared.
    Seconds(0.45f);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_GT(Vec::Magnitude(g->m_currentVelocity), 1.0f) << "pushed about";
    Seconds(0.15f);
    EXPECT_EQ(g->GetPlayState(), Giraffe::PlayState::RESPAWNING);
    EXPECT_FALSE(g->IsStaggering());
}

}  // namespace
