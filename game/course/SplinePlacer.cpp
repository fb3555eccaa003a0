/*
 * Strews copies of one template along a spline when the component starts. Start checks its
 * references, caps the density and picks an up axis from the placer's own transform. It then walks
 * the parameters from PlacementParameters, creating a copy at each point with the placer passed as
 * its parent and, if asked, turning it along the curve. The copies are recorded in m_placed.
 */
#include "game/course/SplinePlacer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/Spline.h"

namespace TBGameplay {

using engine::Vector3;

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::SplinePlacer, SplinePlacer);

void SplinePlacer::Reflect(engine::TypeBuilder<SplinePlacer>& t) {
    ENGINE_FIELD(t, m_spline);
    ENGINE_FIELD(t, m_density);
    ENGINE_FIELD(t, m_objectToSpawn);
    ENGINE_FIELD(t, m_faceDirection);
    ENGINE_FIELD(t, m_rotationDirection);
}

std::vector<float> SplinePlacer::PlacementParameters(float density) {
    std::vector<float> params;
    // Written as a negation so that NaN places nothing, just like zero and negative densities.
    if (!(density > 0.0f))
        return params;
    const float step = 1.0f / density;
    float t = 0.0f;
    do {
        // The strict test below leaves out the end for whole densities: 4 gives 0, 0.25, 0.5 and
        // 0.75, so a closed spline does not get two copies where it joins. A fraction rounds up:
        // 2.5 gives three copies.
        params.push_back(t);
        t += step;
    } while (density > float(params.size()));
    return params;
}

void SplinePlacer::Start() {
    const Spline* spline = m_spline.Get();
    if (!spline) {
        engine::Log::Error("Spline is null", Name());
        return;
    }
    if (!m_objectToSpawn) {
        engine::Log::Error("Object to spawn on spline is null", Name());
        return;
    }
    float density = m_density;
    if (density > float(MAX_COPIES)) {
        engine::Log::Warning("SplinePlacer m_density " + std::to_string(m_density) +
                                 " is more copies than a placer makes; placing " +
                                 std::to_string(MAX_COPIES),
                             Name());
        density = float(MAX_COPIES);
    }
    engine::Transform* self = GetTransform();
    Vector3 up(0.0f);
    // Read once, so all copies share the same up axis however the spline bends.
    switch (m_rotationDirection) {
        case DirectionVector::UP:
            up = self->Up();
            break;
        case DirectionVector::DOWN:
            up = -self->Up();
            break;
        case DirectionVector::FORWARD:
            up = self->Forward();
            break;
        case DirectionVector::BACKWARD:
            up = -self->Forward();
            break;
        case DirectionVector::LEFT:
            up = -self->Right();
            break;
        case DirectionVector::RIGHT:
            up = self->Right();
            break;
    }
    for (float t : PlacementParameters(density)) {
        engine::GameObject* copy = nullptr;
        try {
            copy = engine::Instantiate(*m_objectToSpawn, spline->GetPoint(t),
                                       engine::Quat::Identity(), self);
        } catch (const engine::SceneLoadError& e) {
            engine::Log::Error(
                std::string("SplinePlacer m_objectToSpawn cannot be copied: ") + e.what(), Name());
            // Every further copy would come from the same template, so the loop ends here; copies
            // already made stay.
            return;
        }
        // Recorded before the facing test, so copies that are never turned are kept track of too.
        m_placed.emplace_back(copy);
        if (!m_faceDirection)
            continue;
        // Each copy faces along the spline at its own point, in the space GetPoint placed it in.
        const Vector3 forward = spline->GetPointDirection(t);
        // At a cusp there is no direction to look along, so the copy keeps the rotation it was
        // created with.
        if (forward != Vector3(0.0f))
            copy->GetTransform()->SetRotation(engine::Quat::LookRotation(forward, up));
    }
}

}  // namespace TBGameplay
