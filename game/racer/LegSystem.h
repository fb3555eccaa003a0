#pragma once
// The four legs of one leg configuration together with their visible segment geometry: scales
// the legs' thickness and spread, sets their material, and can switch two legs off for the
// two-legged (ostrich) configuration. The racer template holds one leg system per configuration.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

class Leg;

/// A racer's set of legs.
class LegSystem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LegSystem>& t);

    /// Leg n of this configuration (also when it is switched off); nullptr past the end.
    ::Leg* Leg(int n) const;
    /// Sets the thickness of every upper, then every lower segment geometry.
    void SetAllLegThickness(float thickness);
    /// t's local scale becomes (x kept, thickness, thickness × 1.2).
    static void SetLegThickness(engine::Transform* t, float thickness);
    /// Moves every leg's attach point to its first-frame place times scale.
    void ScaleLegSpread(float scale);
    /// Gives every segment geometry the material.
    void SetLegsMaterial(const std::shared_ptr<engine::Material>& m);
    /// t's mesh renderer (if it has one) takes the material.
    static void SetLegMaterial(engine::Transform* t, const std::shared_ptr<engine::Material>& m);
    /// Switches legs 0 and 2 off: the racer stands on two legs.
    void SetToOstrichConfiguration();
    /// Number of legs in the system.
    int LegCount() const { return int(m_legs.size()); }

    /// Records each leg's attach point.
    void Start();

    std::vector<engine::Ref<::Leg>> m_legs;                   ///< legs in foot order 0..3
    std::vector<engine::Ref<engine::Transform>> m_upperLegs;  ///< upper segment geometry
    std::vector<engine::Ref<engine::Transform>> m_lowerLegs;  ///< lower segment geometry
    std::vector<engine::Vector3> m_originalLegAttachPoints;   ///< legs' first-frame local positions
};
