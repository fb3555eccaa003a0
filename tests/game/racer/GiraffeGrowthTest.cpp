/*
 * Checks how a racer's legs, neck and body scale respond to burst destructibles, power-ups, revert
 * timers and a respawn. Each test builds its bed through Still(), drives the racer by direct calls
 * and reads its fields back. Leg lengths are expected right after a call, while scale and neck
 * length travel to an interpolator's destination over several frames, so the tests either read the
 * destination at once or run Seconds() before reading the current value. Expected scales and step
 * durations mostly come from LegLengthTables, looked up by upper plus lower leg length.
 */
#include "RacerFixture.h"
#include "engine/core/Time.h"
#include "game/racer/LegLengthTables.h"

using namespace engine;

namespace {

class GiraffeGrowthTest : public RacerTest {
protected:
    Giraffe* Still() {
        MakeBed();
        return Racer();
    }
};

TEST_F(GiraffeGrowthTest, EveryFourthBurstDestructibleGrowsTheLegsOneLevel) {
    Giraffe* g = Still();
    EXPECT_EQ(g->m_xpLevel, 0);
    EXPECT_FLOAT_EQ(g->LegLength(), 12.0f);
    // Three bursts must leave the level alone, which pins the threshold to exactly the fourth one.
    for (int i = 0; i < 3; ++i)
        g->HasHitDestructible(true);
    EXPECT_EQ(g->m_xpLevel, 0);
    g->HasHitDestructible(true);
    EXPECT_EQ(g->m_xpLevel, 1);
    EXPECT_FLOAT_EQ(g->m_upperLegLength, 14.0f);
    EXPECT_FLOAT_EQ(g->LegLength(), 28.0f);
    // These 24 bursts bring the total to 28, and 28 / 4 = 7 is the last level of the table.
    for (int i = 4; i < 28; ++i)
        g->HasHitDestructible(true);
    EXPECT_EQ(g->m_xpLevel, 7);
    EXPECT_FLOAT_EQ(g->LegLength(), 150.0f);
    // Five bursts are more than a level's worth, so they would show both a step past level 7 and
    // experience running over its cap of 1.
    for (int i = 0; i < 5; ++i)
        g->HasHitDestructible(true);
    EXPECT_EQ(g->m_xpLevel, 7) << "the last level is the last";
    EXPECT_FLOAT_EQ(g->m_xp, 1.0f);
    EXPECT_FLOAT_EQ(g->LegLength(), 150.0f);
}

TEST_F(GiraffeGrowthTest, GrowthLevelsFollowTheTable) {
    Giraffe* g = Still();
    // Total leg length by level, split evenly between upper and lower leg: level 3 gives 25 and
    // 25.
    const float table[] = {12, 28, 36, 50, 64, 82, 112, 150};
    for (int level = 0; level < 8; ++level) {
        g->SetLegLengthForLevel(level);
        EXPECT_FLOAT_EQ(g->m_upperLegLength, table[level] * 0.5f);
        EXPECT_FLOAT_EQ(g->m_lowerLegLength, table[level] * 0.5f);
        for (const Ref<Leg>& leg : g->Legs())
            EXPECT_FLOAT_EQ(leg->DurationMultiplier(),
                            LegLengthTables::StepDurationFactor(table[level]));
    }
}

TEST_F(GiraffeGrowthTest, AGrownRacerStandsTallerAndBigger) {
    Giraffe* g = Still();
    const float before = g->GetTransform()->Position().y;
    for (int i = 0; i < 16; ++i)
        g->HasHitDestructible(true);  // level 4: L = 64
    // The new lengths are already set, but the body needs frames to rise and the scale to reach
    // its destination.
    Seconds(3.0f);
    // The legs gain 64 - 12 = 52 units, so asking for 45 leaves 7 units of slack for the pose.
    EXPECT_GT(g->GetTransform()->Position().y, before + 45.0f);
    EXPECT_NEAR(g->m_scale, LegLengthTables::ScaleFactor(64.0f), 0.02f);
    // The growth scale multiplies the body's own initial scale instead of replacing it, so
    // differently sized bodies keep their proportions.
    EXPECT_NEAR(g->m_body->LocalScale().x, g->m_initialBodyScale.x * g->m_scale, 1e-3f);
    // The legs stretch to the new lengths.
    Leg* leg = g->Legs()[0].Get();
    // Half of 64 is 32, and the knee joint sits that far down the upper leg's negative z axis.
    EXPECT_NEAR(leg->m_lowerTransform->LocalPosition().z, -32.0f, 1e-4f);
    EXPECT_NEAR(leg->m_upperGeometry->LocalScale().x, 32.0f, 1e-4f);
    EXPECT_NEAR(leg->m_upperGeometry->LocalScale().y, g->m_scale, 1e-4f) << "thicker legs";
}

TEST_F(GiraffeGrowthTest, SurvivingDestructibleMakesTheRacerStampForHalfASecond) {
    Giraffe* g = Still();
    // False means the obstacle withstood the hit: the racer stamps and gains no experience.
    g->HasHitDestructible(false);
    EXPECT_TRUE(g->m_stamping);
    EXPECT_EQ(g->m_xpLevel, 0);
    EXPECT_FLOAT_EQ(g->m_xp, 0.0f);
    // The two waits bracket the half second: still stamping at 0.45 s, finished by 0.55 s with the
    // timer back at zero.
    Seconds(0.45f);
    EXPECT_TRUE(g->m_stamping);
    Seconds(0.1f);
    EXPECT_FALSE(g->m_stamping);
    EXPECT_FLOAT_EQ(g->m_stampingTimer, 0.0f);
}

TEST_F(GiraffeGrowthTest, LegPowerUpsSetLengthsSpreadScaleAndStepDuration) {
    struct Case {
        PowerUpType type;
        float upper, lower, spread;
    };
    for (Case c :
         {Case{PowerUpType::VERY_SHORT_LEGS, 4, 4, 1}, Case{PowerUpType::SHORT_LEGS, 6, 6, 1.4f},
          Case{PowerUpType::MEDIUM_LEGS, 10, 10, 1.4f}, Case{PowerUpType::LONG_LEGS, 16, 18, 1.4f},
          Case{PowerUpType::VERY_LONG_LEGS, 30, 42, 1.4f},
          Case{PowerUpType::STIFF_LEGS, 0, 30, 1}}) {
        // Every case gets a new engine state and racer, so lengths, spread and scale from the
        // previous power-up cannot leak into the next.
        Engine::Get().Reset();
        Giraffe* g = Still();
        const float neck = g->m_neckLengthInterpolator.Destination();
        g->ApplyPowerUp(c.type);
        EXPECT_FLOAT_EQ(g->m_upperLegLength, c.upper) << int(c.type);
        EXPECT_FLOAT_EQ(g->m_lowerLegLength, c.lower) << int(c.type);
        EXPECT_FLOAT_EQ(g->m_legSpread, c.spread) << int(c.type);
        EXPECT_FLOAT_EQ(g->m_neckLengthInterpolator.Destination(), neck)
            << "the neck is left alone";
        const float L = c.upper + c.lower;
        // Read the destination, because no frame has run since the power-up and the current scale
        // has not moved yet. Stiff legs count as 0 + 30 = 30, although they have no upper part.
        EXPECT_FLOAT_EQ(g->m_scaleInterpolator.Destination(), LegLengthTables::ScaleFactor(L));
        for (const Ref<Leg>& leg : g->Legs())
            EXPECT_FLOAT_EQ(leg->DurationMultiplier(), LegLengthTables::StepDurationFactor(L));
    }
}

TEST_F(GiraffeGrowthTest, VeryLongLegsScaleTheBodyAndSlowTheSteps) {
    Giraffe* g = Still();
    g->ApplyPowerUp(PowerUpType::VERY_LONG_LEGS);
    // The legs total 30 + 42 = 72, for which the tables give 1.22 and 2.02. Literal numbers here
    // also catch a change in the tables themselves.
    EXPECT_NEAR(g->m_scaleInterpolator.Destination(), 1.22f, 1e-5f);
    EXPECT_NEAR(g->Legs()[0]->DurationMultiplier(), 2.02f, 1e-5f);
    Seconds(2.5f);
    EXPECT_NEAR(g->m_scale, 1.22f, 0.02f);
}

TEST_F(GiraffeGrowthTest, StiffLegsRevertToMediumLegsAndNeck) {
    Giraffe* g = Still();
    g->ApplyPowerUp(PowerUpType::STIFF_LEGS);
    g->StartRevertToNormalTimer(2.0f);
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(g->m_upperLegLength, 0.0f);
    EXPECT_FLOAT_EQ(g->m_lowerLegLength, 30.0f);
    // Stilts do not bend: every knee stays straight.
    for (const Ref<Leg>& leg : g->Legs())
        EXPECT_LT(Quat::Angle(leg->m_lowerTransform->LocalRotation(), Quat::Identity()), 0.1f);
    Seconds(0.2f);
    // At 2.1 s the revert has run. It restores 10 and 10, not the 6 and 6 of growth level 0, and
    // also sends the neck to 1.06.
    EXPECT_FLOAT_EQ(g->m_upperLegLength, 10.0f);
    EXPECT_FLOAT_EQ(g->m_lowerLegLength, 10.0f);
    EXPECT_FLOAT_EQ(g->m_legSpread, 1.4f);
    EXPECT_FLOAT_EQ(g->m_powerupRevertTimer, 0.0f);
    EXPECT_FLOAT_EQ(g->m_neckLengthInterpolator.Destination(), 1.06f);
    Seconds(1.0f);
    // A short move at acceleration 100 ends within a couple of A × dt² of its target.
    EXPECT_NEAR(g->m_neckLength, 1.06f, 2.0f * 100.0f / (60.0f * 60.0f));
}

TEST_F(GiraffeGrowthTest, ASecondPickupRestartsTheRevertTimer) {
    Giraffe* g = Still();
    g->ApplyPowerUp(PowerUpType::LONG_LEGS);
    g->StartRevertToNormalTimer(1.0f);
    Seconds(0.8f);
    g->ApplyPowerUp(PowerUpType::VERY_SHORT_LEGS);
    g->StartRevertToNormalTimer(1.0f);
    // This is 1.6 s after the first pickup, whose timer would have ended at 1.0 s. The restarted
    // one ends at 1.8 s, so the short legs must still be on here and gone at 1.9 s.
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(g->m_upperLegLength, 4.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(g->m_upperLegLength, 10.0f) << "medium legs, not the growth level's";
}

TEST_F(GiraffeGrowthTest, NecksMoveTheHeadAtTheirOwnRates) {
    Giraffe* g = Still();
    ASSERT_NE(g->NeckRoot(), nullptr);
    g->ApplyPowerUp(PowerUpType::SHORT_NECK);
    EXPECT_FLOAT_EQ(g->m_neckLengthInterpolator.Destination(), 0.8f);
    // The move ends where frame-by-frame integration brings it, within a step's travel.
    Seconds(0.3f);
    EXPECT_TRUE(g->m_neckLengthInterpolator.Moving()) << "at acceleration 5 the move takes 0.42 s";
    Seconds(0.5f);
    EXPECT_FALSE(g->m_neckLengthInterpolator.Moving());
    EXPECT_NEAR(g->m_neckLength, 0.8f, 0.02f);
    // The neck root is shifted by 0.09 for each unit of neck length away from 1: length 0.8 gives
    // -0.018 and length 3 gives 0.18.
    EXPECT_NEAR(g->NeckRoot()->LocalPosition().y, (g->m_neckLength - 1.0f) * 0.09f, 1e-6f);
    EXPECT_NEAR(g->NeckRoot()->LocalPosition().y, -0.018f, 2e-3f);
    g->ApplyPowerUp(PowerUpType::LONG_NECK);
    Seconds(0.4f);
    // The move covers 3 - 0.8 = 2.2. Speeding up for half the way and braking for the rest takes 2
    // × sqrt(2.2 / 100), about 0.3 s.
    EXPECT_FALSE(g->m_neckLengthInterpolator.Moving()) << "at acceleration 100 it takes 0.3 s";
    EXPECT_NEAR(g->m_neckLength, 3.0f, 0.05f);
    EXPECT_NEAR(g->NeckRoot()->LocalPosition().y, 0.18f, 5e-3f);
    EXPECT_GT(g->HeadPos().y, g->GetTransform()->Position().y + 5.0f);
}

TEST_F(GiraffeGrowthTest, AnUnknownEffectOnlyRetargetsTheScale) {
    Giraffe* g = Still();
    const float upper = g->m_upperLegLength, spread = g->m_legSpread;
    // A value outside the known effects must leave lengths and spread alone, yet the scale is
    // still aimed at the one for the current legs.
    g->ApplyPowerUp(static_cast<PowerUpType>(42));
    EXPECT_FLOAT_EQ(g->m_upperLegLength, upper);
    EXPECT_FLOAT_EQ(g->m_legSpread, spread);
    EXPECT_FLOAT_EQ(g->m_scaleInterpolator.Destination(),
                    LegLengthTables::ScaleFactor(g->LegLength()));
}

TEST_F(GiraffeGrowthTest, GrowthSurvivesARespawn) {
    Giraffe* g = Still();
    for (int i = 0; i < 8; ++i)
        g->HasHitDestructible(true);
    g->Explode();
    // The wait outlasts the respawn delay. The growth checks below mean something only once the
    // racer is playing again, hence the ASSERT. Eight bursts are level 2, a length of 36.
    Seconds(1.1f);
    ASSERT_EQ(g->GetPlayState(), Giraffe::PlayState::PLAYING);
    EXPECT_EQ(g->m_xpLevel, 2);
    EXPECT_FLOAT_EQ(g->LegLength(), 36.0f);
}

TEST_F(GiraffeGrowthTest, FlattenedLegsForTheDisplayRacer) {
    Giraffe* g = Still();
    g->SetZScaleOfAllLegs();
    for (const Ref<Leg>& leg : g->Legs()) {
        EXPECT_FLOAT_EQ(leg->GetTransform()->LocalScale().z, 0.07f);
        EXPECT_FLOAT_EQ(leg->GetTransform()->LocalScale().x, 1.0f);
    }
}

}  // namespace
