/*
 * Turns touches on a pickup into damage and racer effects. Trigger and collision callbacks both
 * funnel into HasBeenHit, which filters by layer, calls TakeDamage, then applies the effects to
 * the racer found above the collider. Start has to run first, since it looks up the layer and the
 * wobbler that later hits rely on.
 */
#include "game/course/PowerUp.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/course/SceneObjectExtensions.h"
#include "game/course/Wobbler.h"
#include "game/events/CourseEvents.h"
#include "game/racer/Giraffe.h"
#include "game/racer/PowerUpManager.h"

using namespace engine;
using TBCore::Extensions::SceneObjectExtensions;

ENGINE_REGISTER_COMPONENT(PowerUp);

void PowerUp::Reflect(TypeBuilder<PowerUp>& t) {
    ENGINE_FIELD(t, m_health);
    ENGINE_FIELD(t, m_explosion);
    ENGINE_FIELD(t, m_effects);
    ENGINE_FIELD(t, m_powerUpDuration);
}

void SpawnBurstEffect(const std::shared_ptr<Template>& effect, const Vector3& position,
                      const std::string& owner) {
    if (!effect)
        return;
    // A failed spawn is only logged, so TakeDamage still goes on to schedule the respawn.
    try {
        Instantiate(*effect, position, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    } catch (const std::exception& e) {
        Log::Error(std::string("burst effect: ") + e.what(), owner);
    }
}

void PowerUp::Start() {
    m_feetLayer = Layers::NameToLayer("Feet");
    // The wobble is on the piece's own object or on the model below it (which keeps the
    // trigger its size while the model wobbles).
    m_wobbler = GetGameObject()->GetComponentInChildren<Wobbler>(false);
}

void PowerUp::OnTriggerEnter(Collider& other) {
    HasBeenHit(other);
}

void PowerUp::OnCollisionEnter(const Collision& collision) {
    if (collision.collider)
        HasBeenHit(*collision.collider);
}

void PowerUp::HasBeenHit(Collider& other) {
    // The layer is -1 until Start sets it, so earlier touches are ignored.
    if (m_feetLayer < 0 || other.GetGameObject()->Layer() != m_feetLayer)
        return;
    const Vector3 where = GetTransform()->Position();
    // The hit is spent before the racer lookup, so a foot without a Giraffe on itself or an
    // ancestor still wears the pickup down.
    TakeDamage();
    Giraffe* racer =
        SceneObjectExtensions::GetComponentInSelfOrFirstParent<Giraffe>(*other.GetGameObject());
    if (racer) {
        for (PowerUpType effect : m_effects)
            racer->ApplyPowerUp(effect);
        racer->StartRevertToNormalTimer(m_powerUpDuration);
        racer->CountPickup();
    }
    // Raised even when no racer was found, so listeners must accept a null racer.
    CourseEvents::s_pickupTaken.Raise(where, racer);
    // The leg switches its foot back on when the current step ends.
    other.SetEnabled(false);
}

bool PowerUp::TakeDamage() {
    if (Wobbler* wobbler = m_wobbler.Get())
        wobbler->DoWobble(1.0f);
    m_health -= 1;
    // With m_health 2, the first hit leaves 1 and returns here; the second leaves 0 and bursts.
    if (m_health > 0)
        return false;
    SpawnBurstEffect(m_explosion, GetTransform()->Position(), Name());
    if (PowerUpManager* manager = PowerUpManager::Instance())
        manager->RespawnAfterDelay(this, RESPAWN_DELAY);
    else
        Log::Warning("no PowerUpManager in the scene: the pickup does not come back", Name());
    return true;
}
