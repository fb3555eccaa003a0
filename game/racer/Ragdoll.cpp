/*
 * Runs a racer's jointed body: detaches it once its hip joint is gone, colours it and lets wind
 * push it. Start fills the rigid body list that ApplyWindForce walks, so wind moves no limb before
 * then. Colouring and hat loss both find the hat through WornHat, which follows the model that is
 * switched on.
 */
#include "game/racer/Ragdoll.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/racer/Hat.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Ragdoll);

void Ragdoll::Reflect(TypeBuilder<Ragdoll>& t) {
    ENGINE_FIELD(t, m_hipJoint);
    ENGINE_FIELD(t, m_materials);
    ENGINE_FIELD(t, m_renderer);
    ENGINE_FIELD(t, m_hat);
}

void Ragdoll::Start() {
    m_rigidBodies.clear();
    for (Rigidbody* rb : GetGameObject()->GetComponentsInChildren<Rigidbody>(true))
        m_rigidBodies.emplace_back(rb);
}

void Ragdoll::Update() {
    // The flag latches, so the body is unparented once; a joint that was not set counts as broken
    // too.
    if (!m_fallenOff && !m_hipJoint) {
        m_fallenOff = true;
        GetTransform()->SetParent(nullptr, true);
    }
}

Hat* Ragdoll::WornHat() const {
    Hat* hat = m_hat.Get();
    if (hat && hat->GetGameObject()->ActiveInHierarchy())
        return hat;
    return GetGameObject()->GetComponentInChildren<Hat>(false);
}

MeshRenderer* Ragdoll::ColourRenderer() const {
    MeshRenderer* renderer = m_renderer.Get();
    if (renderer && renderer->GetGameObject()->ActiveInHierarchy())
        return renderer;
    Hat* hat = WornHat();
    // With no hat worn this can still be the switched-off renderer or null, so callers check the
    // result.
    return hat ? hat->GetGameObject()->GetComponentInChildren<MeshRenderer>(false) : renderer;
}

void Ragdoll::SetColour(int n) {
    if (m_materials.empty()) {
        Log::Error("Ragdoll has no m_materials to colour the body with", Name());
        return;
    }
    const int count = int(m_materials.size());
    // The second modulo handles negative n: with 4 materials, -1 stays -1, becomes 3 after the
    // addition and picks index 3.
    const int i = ((n % count) + count) % count;
    if (MeshRenderer* renderer = ColourRenderer())
        renderer->SetMaterial(m_materials[size_t(i)]);
}

void Ragdoll::SetColourMaterial(const std::shared_ptr<Material>& material) {
    if (MeshRenderer* renderer = ColourRenderer(); renderer && material)
        renderer->SetMaterial(material);
}

void Ragdoll::ApplyWindForce(const Vector3& windForce) {
    if (windForce == Vector3(0.0f))
        return;
    for (const Ref<Rigidbody>& ref : m_rigidBodies)
        if (Rigidbody* rb = ref.Get())
            rb->AddForce(windForce * 30.0f, ForceMode::Force);

    // One draw per physics step in the wind: about fifty steps to lose the hat.
    if (m_hatAttached && Random::Value() < HAT_LOSS_CHANCE) {
        // Cleared before the lookup, so a body without a hat also stops drawing after its first
        // hit.
        m_hatAttached = false;
        Hat* hat = WornHat();
        if (!hat)
            return;
        GameObject* go = hat->GetGameObject();
        go->GetTransform()->SetParent(nullptr, true);
        auto* rb = go->AddComponent<Rigidbody>();
        // A velocity change ignores mass: wind of 5 adds 20 units per second at once.
        rb->AddForce(windForce * 4.0f, ForceMode::VelocityChange);
        Engine::Destroy(go, HAT_LIFETIME);
    }
}
