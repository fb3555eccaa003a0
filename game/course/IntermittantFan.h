#pragma once
// A fan that blows for a while and then rests. Its visible air stream starts a little before the
// wind and keeps flowing a little after it stops; the wind volume is switched by lifting its box
// far out of reach and back, so racers inside leave it and drop its wind. The cycle value is 0
// while the blades turn, otherwise the seconds left until the rest ends.
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/MovingObstacle.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
}  // namespace engine
class Rotate;

/// A gusting fan on a timed cycle.
class IntermittantFan : public MovingObstacle {
public:
    /// How far the wind box is lifted while the fan rests (world units).
    static constexpr float AWAY_DISTANCE = 10000.0f;

    static void Reflect(engine::TypeBuilder<IntermittantFan>& t);

    float GetCycleValue() override;

    void Start();

    /// True while the wind volume is in place (the wind blows).
    bool WindIsOn() const { return m_windOn; }
    /// True while the air stream flows and the blades turn.
    bool StreamIsOn() const { return m_streamOn; }

    // ---- designer fields ---------------------------------------------------------------------
    std::vector<engine::Ref<engine::ParticleSystem>> m_particleSystems;
    /// The wind volume (a box: its centre is moved).
    engine::Ref<engine::BoxCollider> m_fanCollider;
    engine::Ref<Rotate> m_fanRotator;
    float m_timeOn = 3.0f;                ///< seconds
    float m_timeOff = 3.0f;               ///< seconds
    float m_particleAdvanceTime = 0.15f;  ///< seconds the stream leads and trails the wind
    float m_initialDelay = 0.0f;          ///< seconds before the first stream

    // ---- state -------------------------------------------------------------------------------
    /// Time since level load at which the current rest ends.
    float m_timeOfNextStart = 0.0f;

private:
    engine::Sequence Cycle();
    void SetStream(bool on);
    void MoveWindBox(const engine::Vector3& centre, bool on);

    bool m_windOn = true;
    bool m_streamOn = false;
};
