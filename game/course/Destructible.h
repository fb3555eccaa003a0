#pragma once
// A breakable course object. A racer's foot hitting it uses up one hit: a survivor wobbles and
// makes the racer stamp for a moment; a burst one shows its burst effect, is destroyed and counts
// towards the racer's next growth level. Only colliders on the "Feet" layer count, and a foot
// collects at most one hit per step.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine
class Wobbler;

/// A breakable object that grows the racers who smash it.
class Destructible : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Destructible>& t);

    /// A collider touched the breakable: a foot takes a hit.
    void HasBeenHit(engine::Collider& other);
    /// Uses up one hit; true when the breakable burst (it is then destroyed).
    bool TakeDamage();

    void Start();
    void OnTriggerEnter(engine::Collider& other);
    void OnCollisionEnter(const engine::Collision& collision);

    int m_health = 1;
    std::shared_ptr<engine::Template> m_explosion;
    int m_feetLayer = -1;
    engine::Ref<Wobbler> m_wobbler;

private:
    bool m_burst = false;
};
