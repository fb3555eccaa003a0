#pragma once
// One leg of a racer: owns the foot's target, stretches its two segments to the lengths the
// racer asks for, and moves the foot from ground point to ground point along an arch in a short
// timed sequence, driving the leg's IK solver through its target.
//
// Template layout the leg relies on: the knee and foot joints are the IK solver's `lower` and
// `effector`, so the solver's calibration measures the lengths SetLegLengths sets; each segment
// runs along its parent's −z axis; each segment's geometry is a unit-length mesh along its own
// x axis, turned so that x lies along the segment.
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

class Giraffe;
class SimpleIKSolver;

/// A racer's leg and its step motion.
class Leg : public engine::Component {
public:
    /// Seconds a step takes before the leg-length multiplier.
    static constexpr float STEP_DURATION = 0.1f;
    /// Extra arch distance while stamping (the arch rises by half of it: ten units).
    static constexpr float STAMP_DISTANCE = 20.0f;

    static void Reflect(engine::TypeBuilder<Leg>& t);

    /// Gives the leg its racer (the racer calls it on its first frame).
    void Init(Giraffe* giraffe);
    /// Stretches the segments to the given lengths (world units) and recalibrates the solver.
    void SetLegLengths(float upperLength, float lowerLength);
    /// Passes the racer's heading (degrees) to the IK solver's knee axis.
    void SetBodyDirection(float direction);
    /// The foot's target: where the IK solver aims the foot.
    engine::Vector3 FootPosition() const;
    /// Places the foot at once, cancelling a step in progress (no completion is reported).
    void RepositionFoot(const engine::Vector3& pos);
    /// Starts a step from the current foot target to pos. A step in progress runs on too.
    void MoveFootTo(const engine::Vector3& pos, bool stamping);
    /// Starts a step to the current foot target plus relativePos.
    void MoveFootBy(const engine::Vector3& relativePos, bool stamping);
    /// The step itself (not started): an arch from `from` to `to` over the step duration, then
    /// the racer's StepCompleted and the foot collider re-armed.
    engine::Sequence MoveFoot(engine::Vector3 from, engine::Vector3 to, bool stamping);
    /// Multiplies STEP_DURATION (set from the leg length).
    void SetDurationMultiplier(float a) { m_durationMultiplier = a; }
    /// Current step-duration multiplier.
    float DurationMultiplier() const { return m_durationMultiplier; }
    /// The racer that owns the leg (nullptr before Init).
    Giraffe* GetGiraffe() const;

    /// Takes the IK solver's target (the foot joint's place) as the foot's position.
    void Start();

    engine::Ref<SimpleIKSolver> m_ikSolver;              ///< the leg's IK solver
    engine::Ref<engine::Transform> m_lowerTransform;     ///< the knee joint
    engine::Ref<engine::Transform> m_effectorTransform;  ///< the foot joint
    engine::Ref<engine::Transform> m_upperGeometry;      ///< visible upper segment
    engine::Ref<engine::Transform> m_lowerGeometry;      ///< visible lower segment
    engine::Ref<engine::BoxCollider> m_footCollider;     ///< the foot's collider, on "Feet"
    engine::Vector3 m_footPosition{0};                   ///< the foot's current target (world)

private:
    float m_durationMultiplier = 1.0f;
    /// The lengths the IK solver last measured its chain at (none yet: -1).
    float m_calibratedUpper = -1.0f;
    float m_calibratedLower = -1.0f;
    engine::Ref<Giraffe> m_giraffe;
    engine::SequenceHandle m_movementSequence;
};
