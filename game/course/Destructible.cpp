#include "game/course/Destructible.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/course/PowerUp.h"
#include "game/course/SceneObjectExtensions.h"
#include "game/course/Wobbler.h"
#include "game/events/CourseEvents.h"
#include "game/racer/Giraffe.h"

using namespace engine;
using TBCore::Extensions::SceneObjectExtensions;

ENGINE_REGISTER_COMPONENT(Destructible);

void Destructible::Reflect(TypeBuilder<Destructible>& t) {
    ENGINE_FIELD(t, m_health);
    ENGINE_FIELD(t, m_explosion);
}

void Destructible::Start() {
    m_feetLayer = Layers::NameToLayer("Feet");
    // The wobble is on the piece's own object or on the model below it (which keeps the
    // trigger its size while the model wobbles).
    m_wobbler = GetGameObject()->GetComponentInChildren<Wobbler>(false);
}

void Destructible::OnTriggerEnter(Collider& other) {
    HasBeenHit(other);
}

void Destructible::OnCollisionEnter(const Collision& collision) {
    if (collision.collider)
        HasBeenHit(*collision.collider);
}

void Destructible::HasBeenHit(Collider& other) {
    if (m_feetLayer < 0 || other.GetGameObject()->Layer() != m_feetLayer)
        return;
    // Two feet in one step may both touch it; once burst it waits for its destruction.
    if (m_burst)
        return;
    const bool destroyed = TakeDamage();
    if (Giraffe* racer =
            SceneObjectExtensions::GetComponentInSelfOrFirstParent<Giraffe>(*other.GetGameObject()))
        racer->HasHitDestructible(destroyed);
    other.SetEnabled(false);
}

bool Destructible::TakeDamage() {
    if (Wobbler* wobbler = m_wobbler.Get())
        wobbler->DoWobble(1.0f);
    m_health -= 1;
    const Vector3 where = GetTransform()->Position();
    if (m_health > 0) {
        CourseEvents::s_destructibleHit.Raise(where);
        return false;
    }
    SpawnBurstEffect(m_explosion, where, Name());
    m_burst = true;
    CourseEvents::s_destructibleBurst.Raise(where);
    Engine::Destroy(GetGameObject());
    return true;
}
