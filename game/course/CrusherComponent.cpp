#include "game/course/CrusherComponent.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/racer/ExplosionCause.h"
#include "game/racer/Giraffe.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CrusherComponent);

void CrusherComponent::Reflect(TypeBuilder<CrusherComponent>& t) {
    ENGINE_FIELD(t, m_triggerCollider);
}

void CrusherComponent::EnableTriggerCollider(bool enable) {
    if (BoxCollider* box = m_triggerCollider.Get(); box && box->Enabled() != enable)
        box->SetEnabled(enable);
}

bool CrusherComponent::TriggerEnabled() const {
    const BoxCollider* box = m_triggerCollider.Get();
    return box && box->Enabled();
}

void CrusherComponent::Start() {
    EnableTriggerCollider(false);
}

void CrusherComponent::OnTriggerEnter(Collider& other) {
    if (m_triggerEnterCallback)
        m_triggerEnterCallback(other);
    // Only a part of a racer's own hierarchy counts, never the racer's root collider or a piece
    // directly under it: the jaws close on legs, feet and the torso, not on the bumper around
    // the racer's middle that merely brushes the jaws' edge.
    Transform* parent = other.GetTransform()->Parent();
    if (!parent || !parent->Parent())
        return;
    for (Transform* t = parent->Parent(); t; t = t->Parent()) {
        if (auto* giraffe = t->GetGameObject()->GetComponent<Giraffe>()) {
            giraffe->Explode(ExplosionCause::CRUSHER);
            return;
        }
    }
}
