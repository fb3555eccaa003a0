/*
 * Runs particle systems through simulated frames and checks how many particles live, where they
 * are and how they look. Each test takes a quiet system from the fixture, sets its public fields,
 * then either lets time pass with Frames or calls Emit directly. Counts come from ParticleCount,
 * while positions, sizes and colours are read from the batches that Collect fills for drawing. A
 * frame is 1/60 s, so the expected numbers follow from frame counts.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // Returns a system that emits nothing by itself, because its rate is zero, so the particles
    // counted come from what the test adds. The fixed ten second lifetime outlasts the counting
    // tests that keep it, and the fixed seed makes runs repeatable.
    ParticleSystem* Make() {
        auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
        ps->m_rateOverTime = 0.0f;
        ps->m_startLifetime = {10, 10};
        ps->m_randomSeed = 5;
        return ps;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeEveryCycle) {
    ParticleSystem* ps = Make();
    ps->m_duration = 1.0f;
    // Twenty particles at 0.5 s and twenty more 0.1 s later, at 0.6 s.
    ps->m_bursts = {ParticleBurst{0.5f, 20, 2, 0.1f}};
    Frames(29);  // 0.483 s
    EXPECT_EQ(ps->ParticleCount(), 0);
    Frames(2);  // 0.517 s: the first of two cycles
    EXPECT_EQ(ps->ParticleCount(), 20);
    Frames(6);  // 0.617 s
    EXPECT_EQ(ps->ParticleCount(), 40);
    // The system loops after 1 s, so the burst fires again at 1.5 s and 1.6 s. Four firings of 20
    // make 80, and none has reached its ten second lifetime.
    Frames(60);  // 1.62 s: the next cycle burst again, twice
    EXPECT_EQ(ps->ParticleCount(), 80);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsAtTheRateAndStopsWithEmission) {
    ParticleSystem* ps = Make();
    ps->m_rateOverTime = 30.0f;
    Frames(60);
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
    // The fan's cycle switches emission off: no new particles, the live ones fly on.
    ps->SetEmissionEnabled(false);
    const int before = ps->ParticleCount();
    Frames(30);
    EXPECT_EQ(ps->ParticleCount(), before);
    // Half a second at 30 per second gives 15. If the time spent switched off had been saved up,
    // about 30 would appear here instead.
    ps->SetEmissionEnabled(true);
    Frames(30);
    EXPECT_NEAR(ps->ParticleCount(), before + 15, 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndNonLoopingSystemsStop) {
    ParticleSystem* ps = Make();
    ps->m_looping = false;
    ps->m_duration = 0.5f;
    ps->m_startLifetime = {1.0f, 1.0f};
    ps->m_bursts = {ParticleBurst{0.0f, 10, 1, 0.0f}};
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    // At 41 frames (0.68 s) the 0.5 s duration is over but the particles, born at the start, still
    // have about 0.3 s to live. That is the gap in which IsPlaying is false and IsAlive is true.
    Frames(40);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(30);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    // Switching the object off clears the effect; switching it on plays it again.
    ps->GetGameObject()->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Longer than the 0.5 s duration, so the burst seen after reactivation shows that the effect
    // starts again from time zero.
    Frames(40);
    ps->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLifeCurves) {
    ParticleSystem* ps = Make();
    ps->m_startSize = {2, 2};
    ps->m_startLifetime = {1, 1};
    ps->m_startColor = Color(1, 0.5f, 0, 1);
    // The curve falls from 1 to 0 over the life and multiplies the start size: 2 × 0.5 = 1 at the
    // halfway point. One frame more or less shifts the size by about 0.033, which the tolerance
    // allows.
    ps->m_sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->m_colorOverLifetime = ColorGradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    ps->Emit(1);
    Frames(30);  // half its life
    std::vector<RenderParticleBatch> out;
    ps->Collect(out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].particles.size(), 1u);
    EXPECT_NEAR(out[0].particles[0].size, 1.0f, 0.05f);
    EXPECT_NEAR(out[0].particles[0].color.a, 0.5f, 0.03f);
    EXPECT_NEAR(out[0].particles[0].color.g, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheSystemWorldOnesStayBehind) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSystem* ps = Make();
        ps->m_simulationSpace = space;
        ps->m_startSpeed = {0, 0};
        ps->m_shape = ParticleEmitShape::Point;
        ps->Emit(1);
        // The move comes after the emission and no frame runs before Collect. With zero speed and
        // a point shape, only the object's own movement can change the result.
        ps->GetTransform()->SetPosition({5, 0, 0});
        std::vector<RenderParticleBatch> out;
        ps->Collect(out);
        const float x = out.at(0).particles.at(0).position.x;
        EXPECT_NEAR(x, space == ParticleSimulationSpace::Local ? 5.0f : 0.0f, 1e-4f);
        Engine::DestroyImmediate(ps->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, EffectsNeverDrawFromTheGamesRandomStream) {
    Random::InitState(42);
    const uint32_t expected = Random::NextBits();
    Random::InitState(42);
    ParticleSystem* ps = Make();
    ps->m_rateOverTime = 100.0f;
    ps->m_startColors = {Color(1, 0, 0), Color(0, 1, 0)};
    Frames(10);
    // Guards against a hollow pass: with no particles emitted, the random stream would be
    // untouched anyway.
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_EQ(Random::NextBits(), expected);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongPlusZWithinItsAngleAndCapsTheCount) {
    ParticleSystem* ps = Make();
    ps->m_shapeAngle = 20.0f;
    ps->m_startSpeed = {1, 1};
    ps->m_maxParticles = 50;
    ps->Emit(80);
    EXPECT_EQ(ps->ParticleCount(), 50);
    Frames(6);  // 0.1 s of flight from the base disc
    std::vector<RenderParticleBatch> out;
    ps->Collect(out);
    for (const RenderParticle& p : out.at(0).particles) {
        // A particle on the cone's edge climbs 0.1 × cos 20° ≈ 0.094 and one flying straight
        // climbs 0.1, so the 0.02 tolerance covers every direction inside the cone.
        EXPECT_NEAR(p.position.z, 0.1f * std::cos(20.0f * Mathf::Deg2Rad), 0.02f);
    }
}
