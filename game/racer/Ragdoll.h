#pragma once
// A racer's visible body: a jointed body with its own rigid bodies, hung on the racer by a
// breakable fixed hip joint. While the racer stands on the start screen or celebrates, the body
// plays an animation with its rigid bodies kinematic; during the race its limbs are physical.
// When the hip joint breaks the body falls off and lies where it fell.
//
// Layout of the body template: the root holds the Ragdoll, the animator and a kinematic rigid
// body that rides on the racer; the torso below it has its own rigid body held to the root by
// the hip joint, and carries the body-type models (each with its neck root, head and hat).
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class FixedJoint;
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class Hat;

/// The racer's body.
class Ragdoll : public engine::Component {
public:
    /// Chance per physics step in a fan that the wind takes the hat.
    static constexpr float HAT_LOSS_CHANCE = 0.02f;
    /// Seconds a blown-off hat lives.
    static constexpr float HAT_LIFETIME = 3.0f;

    static void Reflect(engine::TypeBuilder<Ragdoll>& t);

    /// The renderer takes the material for player number n (wrapping over the materials).
    void SetColour(int n);
    /// The renderer takes material instead of a player colour (a hat the player chose).
    void SetColourMaterial(const std::shared_ptr<engine::Material>& material);
    /// True once the hip joint has broken.
    bool HasFallenOff() const { return m_fallenOff; }
    /// Pushes every limb with the fan's wind; now and then the wind takes the hat.
    void ApplyWindForce(const engine::Vector3& windForce);
    /// True while the hat is still worn.
    bool HatAttached() const { return m_hatAttached; }
    /// Every rigid body of the body (recorded on the first frame).
    const std::vector<engine::Ref<engine::Rigidbody>>& RigidBodies() const { return m_rigidBodies; }

    /// Records the rigid bodies.
    void Start();
    /// Notices a broken hip joint and leaves the body where it fell.
    void Update();

    engine::Ref<engine::FixedJoint> m_hipJoint;  ///< holds the body to the racer
    std::vector<std::shared_ptr<engine::Material>>
        m_materials;                               ///< body material per player number
    engine::Ref<engine::MeshRenderer> m_renderer;  ///< the renderer that shows the player colour
    engine::Ref<Hat> m_hat;                        ///< the hat worn on the body

    /// The hat the body wears: m_hat when it is on the shown model, else the first hat that is
    /// switched on below the body (a body with one model per body type wears that model's hat).
    Hat* WornHat() const;
    /// The renderer that takes the player colour: m_renderer when it is switched on, else the
    /// worn hat's renderer.
    engine::MeshRenderer* ColourRenderer() const;

private:
    std::vector<engine::Ref<engine::Rigidbody>> m_rigidBodies;
    bool m_fallenOff = false;
    bool m_hatAttached = true;
};
