#pragma once
// Two-bone IK for one leg: a chain of five transforms (pivot, upper, lower, effector, tip) kept
// pointed at a world-space target. The pivot turns towards the target, hip and knee bend by the
// law of cosines about a knee axis that follows the racer's heading, and the foot is aimed.
//
// The leg segments run along their parents' negative local z axis while a look rotation aims
// positive z, so the chain is aimed at the target's mirror image through the solver's own
// position: that makes it hang from the pivot towards the target.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Transform;
}

/// Poses a leg chain so that its foot reaches `target`.
class SimpleIKSolver : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SimpleIKSolver>& t);

    /// Fills the chain from the first children (run by the level editor; not during play). Logs
    /// when a child is missing; the fields assigned before it stay set.
    void Reset();
    /// Measures the segment lengths from the current transforms.
    void Calibrate();
    /// Poses the chain for the aim points computed this frame.
    void Solve();
    /// Sets the knee axis from the racer's heading in degrees.
    void SetBodyDirection(float direction);

    /// Calibrates and takes the foot joint's position as the first target.
    void Awake();
    /// Aims the chain at the target written this frame (after the legs' steps have moved it).
    void LateUpdate();

    /// Hip-to-knee distance measured by Calibrate (world units).
    float UpperLength() const { return upperLength; }
    /// Knee-to-foot distance.
    float LowerLength() const { return lowerLength; }
    /// Foot-to-toe distance.
    float EffectorLength() const { return effectorLength; }

    /// Root of the chain; the solver's own transform.
    engine::Ref<engine::Transform> pivot;
    /// Hip joint, first child of pivot.
    engine::Ref<engine::Transform> upper;
    /// Knee joint, first child of upper.
    engine::Ref<engine::Transform> lower;
    /// Foot joint, first child of lower.
    engine::Ref<engine::Transform> effector;
    /// Toe, first child of effector.
    engine::Ref<engine::Transform> tip;
    /// World position the foot is to reach.
    engine::Vector3 target{0, 0, 1};
    /// Offset direction of the toe's aim.
    engine::Vector3 normal{0, 1, 0};
    /// Bend the knee the other way.
    bool m_reverseKnees = false;
    /// Hinge axis of hip and knee in the pivot's local space.
    engine::Vector3 m_kneeAxis{0, 1, 0};

private:
    bool ChainComplete() const;

    float upperLength = 0.0f;
    float lowerLength = 0.0f;
    float effectorLength = 0.0f;
    float pivotLength = 0.0f;
    engine::Vector3 effectorTarget{0};
    engine::Vector3 tipTarget{0};
};
