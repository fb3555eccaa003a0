#pragma once
// A pickup on the course. A racer's foot touching it applies its effects to the racer (leg or
// neck lengths for a while, then back to medium) and uses up one hit; once its health is gone
// it bursts on every hit, showing a burst effect, and the power-up manager brings it back half a
// second later. Only colliders on the "Feet" layer count, and a foot is switched off until its
// step ends, so it collects at most one hit per step.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TypeRegistry.h"
#include "game/racer/PowerUpType.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine
class Wobbler;

/// A pickup that changes the racer whose foot touches it.
class PowerUp : public engine::Component {
public:
    /// The effects a pickup can carry.
    using PowerUpType = ::PowerUpType;
    /// Seconds between a burst and the pickup's return.
    static constexpr float RESPAWN_DELAY = 0.5f;

    static void Reflect(engine::TypeBuilder<PowerUp>& t);

    /// A collider touched the pickup: a foot takes a hit and the effects.
    void HasBeenHit(engine::Collider& other);
    /// Uses up one hit; true when the pickup burst.
    bool TakeDamage();

    void Start();
    void OnTriggerEnter(engine::Collider& other);
    void OnCollisionEnter(const engine::Collision& collision);

    int m_health = 0;
    std::shared_ptr<engine::Template> m_explosion;
    std::vector<PowerUpType> m_effects;
    float m_powerUpDuration = 10.0f;  ///< seconds until the racer reverts
    int m_feetLayer = -1;
    engine::Ref<Wobbler> m_wobbler;
};

/// Spawns a burst effect template at position (no rotation); nothing for a missing template.
void SpawnBurstEffect(const std::shared_ptr<engine::Template>& effect,
                      const engine::Vector3& position, const std::string& owner);
