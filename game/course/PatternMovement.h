#pragma once
// One scripted motion of a course piece: rotation, scale or position eased between two stored
// values, a ride along a spline, or a plain delay. A movement can repeat, ping-pong, start at a
// phase offset, run at a speed multiplier and report its end, with the time it overshot, to a
// callback — which is how a Pattern chains movements without losing time between them.
#include <cstdint>
#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Transform;
}

namespace TBGameplay {

class Spline;

/// A timed motion of one transform, played alone or as a step of a Pattern.
class PatternMovement : public engine::Component {
public:
    /// What the movement animates.
    enum class TYPE { DELAY = 0, ROTATION = 1, SCALE = 2, POSITION = 3, SPLINE = 4 };
    /// The up direction used when facing along a spline (axes of the moved transform).
    enum class DirectionVector { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };
    /// Called once when the last pass ends, with the overshoot in seconds.
    using Callback = std::function<void(float overshoot)>;

    static void Reflect(engine::TypeBuilder<PatternMovement>& t);

    /// Gives up its own start-up control when its object carries a Pattern.
    void Awake();
    /// Starts by itself when m_playAtStart is set.
    void Start();
    /// Advances the timer and applies the motion.
    void Update();

    /// Starts from the beginning (plus timeOffset seconds) in the designed direction.
    void Play(Callback callback, float timeOffset, float speedMultiplier);
    /// Starts from the beginning (plus timeOffset seconds) against the designed direction.
    void PlayBackwards(Callback callback, float timeOffset, float speedMultiplier);
    /// Stops without resetting; a later Play starts from the beginning again.
    void Pause();
    /// Stops and rewinds; with reset the transform is put back at the start value.
    void Stop(bool reset);

    /// Seconds of one pass.
    float Duration() const { return m_duration; }
    /// Extra passes after the first (negative: for ever).
    int Loops() const { return m_loops; }
    /// What the movement animates.
    TYPE PatternType() const { return m_type; }
    /// Starts by itself on its first frame.
    bool PlayAtStart() const { return m_playAtStart; }
    /// Start value (Euler degrees, scale or local position).
    const engine::Vector3& Initial() const { return m_initial; }
    /// End value, same units as Initial.
    const engine::Vector3& End() const { return m_end; }
    /// Up direction when facing along the spline.
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    void SetRotationDirectionVector(DirectionVector v) { m_rotationDirectionVector = v; }
    /// Turn to face along the spline (SPLINE only).
    bool Orientate() const { return m_orientateToSplineDirection; }
    void SetOrientate(bool orientate) { m_orientateToSplineDirection = orientate; }
    /// Same as PatternType.
    TYPE GetPatternType() const { return m_type; }
    /// Same as Initial.
    engine::Vector3 GetStart() const { return m_initial; }
    /// Same as End.
    engine::Vector3 GetEnd() const { return m_end; }

    /// Moves another transform instead of the component's own (nullptr: its own again).
    void SetMovementTarget(engine::Transform* target);
    /// Sets the extra pass count (read by the next Play).
    void SetLoops(int loops) { m_loops = loops; }

    /// Level editor: store the moved transform's local rotation (Euler degrees) as the start.
    void GrabRotationInitial();
    /// Level editor: store the moved transform's local rotation (Euler degrees) as the end.
    void GrabRotationEnd();
    /// Level editor: store the moved transform's local scale as the start.
    void GrabScaleInitial();
    /// Level editor: store the moved transform's local scale as the end.
    void GrabScaleEnd();
    /// Level editor: store a start position.
    void SetPositionInitial(const engine::Vector3& pos) { m_initial = pos; }
    /// Level editor: store an end position.
    void SetPositionEnd(const engine::Vector3& pos) { m_end = pos; }
    /// Level editor: shift both stored values.
    void ApplyOffset(const engine::Vector3& offset);
    /// The spline's point at t (zero without a spline).
    engine::Vector3 GetSplinePoint(float t) const;
    /// The spline's unit direction at t (zero without a spline).
    engine::Vector3 GetSplineDirection(float t) const;
    /// The spline's curve count (0 without a spline).
    int GetSplineCount() const;
    /// Level-editor display colour.
    engine::Color GetSplineDirectionColour() const { return m_directionColour; }
    void SetEditorValues(const engine::Color& colour) { m_directionColour = colour; }

    /// True while playing.
    bool IsActive() const { return m_active; }
    /// Seconds into the current pass (a pass runs from m_initialTime to m_initialTime +
    /// m_duration).
    float Timer() const { return m_timer; }
    /// True while playing from end to start.
    bool InternalReversed() const { return m_internalReversed; }
    /// Passes still to come after the current one.
    int CurrentLoops() const { return m_currentLoops; }
    /// Hands start-up control to a Pattern: no start by itself, no loops, no offset, no ping-pong.
    void GiveUpControl();

private:
    void Begin(Callback callback, float timeOffset, float speedMultiplier, bool reversed);
    void Apply(float ratio);
    engine::Vector3 GetValue(float ratio) const;
    void SplineRotation(float d);
    engine::Transform* Moved() const;
    const Spline* SplineOrReport();

    // Designer fields.
    TYPE m_type = TYPE::DELAY;
    engine::Vector3 m_initial{0, 0, 0};
    engine::Vector3 m_end{1, 1, 1};
    bool m_pingpong = false;
    bool m_reversed = false;
    float m_duration = 0.0f;  // seconds
    int m_loops = 0;
    // Linear until a designer draws an easing, so an undrawn curve still moves the piece.
    engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float m_initialTime = 0.0f;  // seconds
    float m_timeOffset = 0.0f;   // seconds
    bool m_playAtStart = false;
    engine::Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    engine::Color m_directionColour{0, 1, 0, 1};

    // Run state.
    float m_timer = 0.0f;
    bool m_active = false;
    bool m_internalReversed = false;
    int m_currentLoops = 0;
    Callback m_callback;
    float m_speedMultiplier = 1.0f;
    engine::Ref<engine::Transform> m_MovementTransform;
    uint64_t m_startFrame = UINT64_MAX;  // frame of the last Play: the timer counts from the next
    bool m_reportedMissingSpline = false;
};

}  // namespace TBGameplay

ENGINE_ENUM_NAMES(TBGameplay::PatternMovement::TYPE, "DELAY", "ROTATION", "SCALE", "POSITION",
                  "SPLINE");
ENGINE_ENUM_NAMES(TBGameplay::PatternMovement::DirectionVector, "UP", "DOWN", "FORWARD", "BACKWARD",
                  "LEFT", "RIGHT");
