/*
 * Applies thickness, spread and material to a racer's legs by writing straight to their transforms
 * and renderers. Start records the attach points that ScaleLegSpread later multiplies, so it has
 * to run before a spread call has any effect. The helpers that take a single transform carry the
 * null checks, which lets the whole-set methods pass empty references through.
 */
#include "game/racer/LegSystem.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/racer/Leg.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(LegSystem);

void LegSystem::Reflect(TypeBuilder<LegSystem>& t) {
    ENGINE_FIELD(t, m_legs);
    ENGINE_FIELD(t, m_upperLegs);
    ENGINE_FIELD(t, m_lowerLegs);
}

::Leg* LegSystem::Leg(int n) const {
    // A negative n gives nullptr too, and so does a slot whose reference is empty, so callers
    // check the result.
    if (n < 0 || n >= int(m_legs.size()))
        return nullptr;
    return m_legs[size_t(n)].Get();
}

void LegSystem::Start() {
    // Sized to m_legs so both lists share indices; an empty leg slot keeps a zero entry.
    m_originalLegAttachPoints.assign(m_legs.size(), Vector3(0.0f));
    for (size_t i = 0; i < m_legs.size(); ++i)
        if (::Leg* leg = m_legs[i].Get())
            m_originalLegAttachPoints[i] = leg->GetTransform()->LocalPosition();
}

void LegSystem::SetLegThickness(Transform* t, float thickness) {
    if (!t)
        return;
    const Vector3 s = t->LocalScale();
    // An absolute size, not a factor: thickness 0.5 turns scale (3, 1, 1) into (3, 0.5, 0.6), and
    // repeating the call changes nothing.
    const Vector3 scale(s.x, thickness, thickness * 1.2f);
    if (scale != s)
        t->SetLocalScale(scale);
}

void LegSystem::SetAllLegThickness(float thickness) {
    for (const Ref<Transform>& t : m_upperLegs)
        SetLegThickness(t.Get(), thickness);
    for (const Ref<Transform>& t : m_lowerLegs)
        SetLegThickness(t.Get(), thickness);
}

void LegSystem::ScaleLegSpread(float scale) {
    // Before the first frame there are no attach points to scale from.
    const size_t n = std::min(m_legs.size(), m_originalLegAttachPoints.size());
    for (size_t i = 0; i < n; ++i)
        if (::Leg* leg = m_legs[i].Get()) {
            // Works from the recorded place, so calls do not compound: x = 2 at scale 1.4 is 2.8
            // however often it is set.
            const Vector3 p = m_originalLegAttachPoints[i] * scale;
            if (leg->GetTransform()->LocalPosition() != p)
                leg->GetTransform()->SetLocalPosition(p);
        }
}

void LegSystem::SetLegMaterial(Transform* t, const std::shared_ptr<Material>& m) {
    if (!t)
        return;
    if (auto* renderer = t->GetGameObject()->GetComponent<MeshRenderer>())
        renderer->SetMaterial(m);
}

void LegSystem::SetLegsMaterial(const std::shared_ptr<Material>& m) {
    for (const Ref<Transform>& t : m_upperLegs)
        SetLegMaterial(t.Get(), m);
    for (const Ref<Transform>& t : m_lowerLegs)
        SetLegMaterial(t.Get(), m);
}

void LegSystem::SetToOstrichConfiguration() {
    // The legs stay in m_legs, so indices and LegCount do not change.
    for (int i : {0, 2})
        if (::Leg* leg = Leg(i))
            leg->GetGameObject()->SetActive(false);
}
