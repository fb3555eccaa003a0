// Growth levels, leg-length power-ups, and the body scale and neck that follow the leg length.
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/events/RaceEvents.h"
#include "game/racer/Giraffe.h"
#include "game/racer/Leg.h"
#include "game/racer/LegLengthTables.h"
#include "game/racer/LegSystem.h"

using namespace engine;

namespace {
/// Medium legs and neck, where power-ups revert to.
constexpr float MEDIUM_LEG = 10.0f;
constexpr float MEDIUM_SPREAD = 1.4f;
/// Neck root lift per unit of neck length above 1 (the body's local units).
constexpr float NECK_LIFT = 0.09f;
/// Destructibles burst per growth level (the counter runs 0..3).
constexpr float XP_PER_LEVEL = 3.0f;

struct LegPowerUp {
    float upper, lower, spread;
};
struct NeckPowerUp {
    float length, acceleration;
};
}  // namespace

void Giraffe::ApplyPowerUp(PowerUpType powerUpType) {
    auto legs = [this](LegPowerUp l) {
        m_upperLegLength = l.upper;
        m_lowerLegLength = l.lower;
        m_legSpread = l.spread;
    };
    auto neck = [this](NeckPowerUp n) {
        m_neckLengthInterpolator.SetAcceleration(n.acceleration);
        m_neckLengthInterpolator.MoveTo(n.length);
    };
    switch (powerUpType) {
        case PowerUpType::VERY_SHORT_LEGS:
            legs({4, 4, 1});
            break;
        case PowerUpType::SHORT_LEGS:
            legs({6, 6, 1.4f});
            break;
        case PowerUpType::MEDIUM_LEGS:
            legs({MEDIUM_LEG, MEDIUM_LEG, MEDIUM_SPREAD});
            break;
        case PowerUpType::LONG_LEGS:
            legs({16, 18, 1.4f});
            break;
        case PowerUpType::VERY_LONG_LEGS:
            legs({30, 42, 1.4f});
            break;
        // An upper segment of length 0 never bends: rigid stilts.
        case PowerUpType::STIFF_LEGS:
            legs({0, 30, 1});
            break;
        case PowerUpType::SHORT_NECK:
            neck({0.8f, 5});
            break;
        case PowerUpType::MEDIUM_NECK:
            neck({1.06f, 100});
            break;
        case PowerUpType::LONG_NECK:
            neck({3, 100});
            break;
        default:
            break;  // an unknown effect changes nothing but the scale retarget below
    }
    AdjustScaleToLegLength();
}

void Giraffe::UpdatePowerUps() {
    if (m_powerupRevertTimer <= 0.0f)
        return;
    m_powerupRevertTimer -= Time::DeltaTime();
    if (m_powerupRevertTimer > 0.0f)
        return;
    // Back to medium legs and neck, not to the growth level's legs.
    m_powerupRevertTimer = 0.0f;
    m_upperLegLength = MEDIUM_LEG;
    m_lowerLegLength = MEDIUM_LEG;
    m_legSpread = MEDIUM_SPREAD;
    AdjustScaleToLegLength();
    ApplyPowerUp(PowerUpType::MEDIUM_NECK);
}

void Giraffe::HasHitDestructible(bool destructibleDestroyed) {
    if (destructibleDestroyed) {
        RaceEvents::s_breakableSmashed.Raise(*this);
        m_xp += 1.0f;
        if (m_xp > XP_PER_LEVEL) {
            m_xp = 0.0f;
            LevelUp();
        }
    } else {
        m_stamping = true;
        m_stampingTimer = STAMPING_TIME;
    }
}

void Giraffe::LevelUp() {
    if (m_xpLevel < int(m_legLength.size()) - 1) {
        m_xpLevel += 1;
        SetLegLengthForLevel(m_xpLevel);
    }
}

void Giraffe::SetLegLengthForLevel(int levelNum) {
    if (levelNum < 0 || levelNum >= int(m_legLength.size()))
        return;
    m_upperLegLength = m_legLength[size_t(levelNum)] * 0.5f;
    m_lowerLegLength = m_upperLegLength;
    AdjustScaleToLegLength();
}

void Giraffe::AdjustScaleToLegLength() {
    const float legLength = m_upperLegLength + m_lowerLegLength;
    m_scaleInterpolator.MoveTo(LegLengthTables::ScaleFactor(legLength));
    SetStepDurationFromLegLength(legLength);
}

void Giraffe::SetStepDurationFromLegLength(float legLength) {
    const float f = LegLengthTables::StepDurationFactor(legLength);
    for (const Ref<Leg>& ref : m_legs)
        if (Leg* leg = ref.Get())
            leg->SetDurationMultiplier(f);
}

void Giraffe::UpdateScale() {
    const float dt = Time::DeltaTime();
    m_scale = m_scaleInterpolator.Update(dt);
    m_neckLength = m_neckLengthInterpolator.Update(dt);
    // Every write moves the whole body below, so an unchanged scale is not written again.
    if (Transform* body = m_body.Get(); body && body->LocalScale() != m_initialBodyScale * m_scale)
        body->SetLocalScale(m_initialBodyScale * m_scale);
    if (LegSystem* system = m_legSystem.Get()) {
        system->SetAllLegThickness(m_scale);
        system->ScaleLegSpread(m_scale);
    }
    // A longer neck lifts the head.
    if (Transform* neck = m_neckRoot.Get()) {
        Vector3 p = neck->LocalPosition();
        const float y = (m_neckLength - 1.0f) * NECK_LIFT;
        if (p.y != y) {
            p.y = y;
            neck->SetLocalPosition(p);
        }
    }
}

void Giraffe::SetZScaleOfAllLegs() {
    for (const Ref<Leg>& ref : m_legs) {
        if (Leg* leg = ref.Get()) {
            Vector3 s = leg->GetTransform()->LocalScale();
            s.z = 0.07f;
            leg->GetTransform()->SetLocalScale(s);
        }
    }
}
