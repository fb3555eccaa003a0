#pragma once
// Two jaws travelling up and down along designer-drawn curves; once per cycle, at the kill time,
// the kill volumes go live for one frame and blow up any racer part inside them, and the camera
// shakes with a strength that falls off with its distance. The cycle value is the fraction of
// the cycle, in [0, 1).
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/MovingObstacle.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class CameraShake;
class CrusherComponent;

/// A crushing hazard with two jaws.
class Crusher : public MovingObstacle {
public:
    /// Seconds a kill-frame camera shake lasts.
    static constexpr float SHAKE_DURATION = 0.6f;
    /// The shake is at full strength within this distance (world units) ...
    static constexpr float SHAKE_FULL_DISTANCE = 50.0f;
    /// ... and fades to nothing over this much farther.
    static constexpr float SHAKE_FADE_DISTANCE = 250.0f;

    static void Reflect(engine::TypeBuilder<Crusher>& t);

    float GetCycleValue() override;
    /// The callback installed on every kill volume; it does nothing.
    void TriggerEnterChild(engine::Collider& collider);

    /// True when a frame going from cycle value last to v reaches the kill value (also when the
    /// cycle wrapped past 1 before reaching it).
    static bool IsKillFrame(float v, float last, float kill);
    /// Shake strength factor (0..1) for a camera at distance d.
    static float ShakeFactor(float d);

    void Start();
    void Update();

    /// True when the latest frame was a kill frame.
    bool KilledThisFrame() const { return m_killFrame; }
    /// The gathered kill volumes.
    const std::vector<engine::Ref<CrusherComponent>>& Components() const {
        return m_crusherComponents;
    }

    // ---- designer fields ---------------------------------------------------------------------
    engine::AnimationCurve m_movementCurve1;
    engine::AnimationCurve m_movementCurve2;
    engine::Ref<engine::Transform> m_mover1;
    engine::Ref<engine::Transform> m_mover2;
    float m_frequency = 0.5f;   ///< cycles per second
    float m_magnitude = 10.0f;  ///< world units of travel for a curve value of 1
    float m_phase = 0.0f;       ///< fraction of a cycle
    float m_killTime = 0.5f;    ///< the cycle value of the kill frame
    float m_cameraShakeIntensity = 1.0f;

    // ---- state -------------------------------------------------------------------------------
    engine::Vector3 m_initialPos1{0.0f};
    engine::Vector3 m_initialPos2{0.0f};
    std::vector<engine::Ref<CrusherComponent>> m_crusherComponents;
    engine::Ref<CameraShake> m_cameraShaker;
    float m_cycleP = 0.0f;
    float m_lastP = 0.0f;

private:
    void ShakeCamera();
    void SetTriggers(bool enable);

    bool m_killFrame = false;
    bool m_triggersLive = false;
    /// The physics step count when the kill volumes went live.
    uint64_t m_liveSinceStep = 0;
};
