/*
 * Animates one property of a transform (local rotation, scale, position, or place on a spline)
 * over a timed pass, or simply waits. Play and PlayBackwards go through Begin, which sets up the
 * timer, direction and loop count; Update then advances the timer, turns it into a ratio for
 * Apply, and decides at the end of a pass whether to loop or finish. On finishing it hands the
 * overshoot to the callback, which is how a Pattern chains movements without losing time.
 */
#include "game/course/PatternMovement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/Pattern.h"
#include "game/course/Spline.h"

namespace TBGameplay {

using engine::Vector3;

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::PatternMovement, PatternMovement);

void PatternMovement::Reflect(engine::TypeBuilder<PatternMovement>& t) {
    ENGINE_FIELD(t, m_type);
    ENGINE_FIELD(t, m_initial);
    ENGINE_FIELD(t, m_end);
    ENGINE_FIELD(t, m_pingpong);
    ENGINE_FIELD(t, m_reversed);
    ENGINE_FIELD(t, m_duration);
    ENGINE_FIELD(t, m_loops);
    ENGINE_FIELD(t, m_curve);
    ENGINE_FIELD(t, m_initialTime);
    ENGINE_FIELD(t, m_timeOffset);
    ENGINE_FIELD(t, m_playAtStart);
    ENGINE_FIELD(t, m_spline);
    ENGINE_FIELD(t, m_rotationDirectionVector);
    ENGINE_FIELD(t, m_orientateToSplineDirection);
    ENGINE_FIELD(t, m_directionColour);
    t.Method("Pause", &PatternMovement::Pause);
    t.Method("Stop", &PatternMovement::Stop);
}

void PatternMovement::Awake() {
    // Handles the case where the Pattern already exists; Pattern::Awake makes the same call for
    // movements that came first.
    if (GetGameObject()->GetComponent<Pattern>())
        GiveUpControl();
}

void PatternMovement::GiveUpControl() {
    m_playAtStart = false;
    // With loops left over, the callback would come late, or not at all for a negative count, and
    // the Pattern could not move on after one pass.
    m_loops = 0;
    m_timeOffset = 0.0f;
    m_pingpong = false;
}

void PatternMovement::Start() {
    if (m_playAtStart)
        Play(nullptr, m_timeOffset, 1.0f);
}

void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier) {
    Begin(std::move(callback), timeOffset, speedMultiplier, m_reversed);
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier) {
    // Backwards is relative to m_reversed, so a reversed movement played backwards runs from
    // m_initial to m_end.
    Begin(std::move(callback), timeOffset, speedMultiplier, !m_reversed);
}

void PatternMovement::Begin(Callback callback, float timeOffset, float speedMultiplier,
                            bool reversed) {
    m_callback = std::move(callback);
    m_active = true;
    m_internalReversed = reversed;
    m_currentLoops = m_loops;
    m_timer = m_initialTime + timeOffset;
    m_speedMultiplier = speedMultiplier;
    // The offset already covers the time up to now (a chained movement receives the overshoot
    // of the frame that ended its predecessor), so this frame's time is not added again.
    m_startFrame = engine::Time::FrameCount();
    // Called just for its error message, so a missing spline is reported as play begins.
    if (m_type == TYPE::SPLINE)
        SplineOrReport();
}

void PatternMovement::Pause() {
    m_active = false;
}

void PatternMovement::Stop(bool reset) {
    // m_callback is not called, so a Pattern waiting on this movement halts here.
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset)
        return;
    engine::Transform* moved = Moved();
    switch (m_type) {
        case TYPE::ROTATION:
            moved->SetLocalRotation(engine::Quat::Euler(m_initial));
            break;
        case TYPE::SCALE:
            moved->SetLocalScale(m_initial);
            break;
        case TYPE::POSITION:
            moved->SetLocalPosition(m_initial);
            break;
        case TYPE::SPLINE:
            if (const Spline* spline = SplineOrReport())
                moved->SetLocalPosition(spline->GetPoint(0.0f));
            moved->SetLocalRotation(engine::Quat::Identity());
            break;
        case TYPE::DELAY:
            break;
    }
}

void PatternMovement::Update() {
    if (!m_active || m_startFrame == engine::Time::FrameCount())
        return;
    // With m_duration 2 and m_initialTime 0.5, end is 2.5. The timer starts at 0.5 (ratio 0.25),
    // 2.2 wraps to 0.2 (ratio 0.1), and 2.5 wraps to 0.5, back at ratio 0.25.
    const float end = m_duration + m_initialTime;
    if (m_timer < end) {
        m_timer += engine::Time::DeltaTime() * m_speedMultiplier;
        float t = m_timer;
        // With a phase offset a pass starts part-way, runs to the end, wraps to the start and
        // ends where it began.
        if (t > m_duration && m_initialTime > 0.0f)
            t -= m_duration;
        // The cap puts the last frame of a pass without a phase offset exactly at ratio 1; a zero
        // duration goes straight there without dividing.
        if (m_type != TYPE::DELAY)
            Apply(m_duration > 0.0f ? std::min(t / m_duration, 1.0f) : 1.0f);
    }
    // Tested again after the advance, so a pass that ends in this frame is dealt with in the same
    // frame.
    if (m_timer >= end) {
        // Counts repeats, not passes: m_loops of 2 gives three passes in all.
        if (m_currentLoops != 0) {
            if (m_currentLoops > 0)
                --m_currentLoops;   // negative counts never run out
            m_timer -= m_duration;  // the overshoot carries into the next pass
            if (m_pingpong)
                m_internalReversed = !m_internalReversed;
        } else {
            // Cleared before the callback, which may call Begin and set it again.
            m_active = false;
            if (m_callback) {
                // The callback may start this movement again and replace m_callback.
                Callback callback = m_callback;
                callback(m_timer - end);
            }
        }
    }
}

void PatternMovement::Apply(float ratio) {
    engine::Transform* moved = Moved();
    switch (m_type) {
        case TYPE::ROTATION:
            moved->SetLocalRotation(engine::Quat::Euler(GetValue(ratio)));
            break;
        case TYPE::SCALE:
            moved->SetLocalScale(GetValue(ratio));
            break;
        case TYPE::POSITION:
            moved->SetLocalPosition(GetValue(ratio));
            break;
        case TYPE::SPLINE: {
            const Spline* spline = SplineOrReport();
            if (!spline)
                break;
            // Reversal is applied before the curve here, so the same easing is retraced from its
            // end; GetValue swaps the end points instead, so its easing runs in the usual order
            // from the new start.
            const float d = m_curve.Evaluate(m_internalReversed ? 1.0f - ratio : ratio);
            moved->SetLocalPosition(spline->GetPoint(d));
            if (m_orientateToSplineDirection)
                SplineRotation(d);
            break;
        }
        case TYPE::DELAY:
            break;
    }
}

Vector3 PatternMovement::GetValue(float ratio) const {
    // Vec::Lerp clamps, so an easing that overshoots stops at the end values.
    const float c = m_curve.Evaluate(ratio);
    return m_internalReversed ? engine::Vec::Lerp(m_end, m_initial, c)
                              : engine::Vec::Lerp(m_initial, m_end, c);
}

void PatternMovement::SplineRotation(float d) {
    engine::Transform* moved = Moved();
    Vector3 up(0.0f);
    // The up hint comes from the current rotation, before it is overwritten, so roll carries over
    // from frame to frame.
    switch (m_rotationDirectionVector) {
        case DirectionVector::UP:
            up = moved->Up();
            break;
        case DirectionVector::DOWN:
            up = -moved->Up();
            break;
        case DirectionVector::FORWARD:
            up = moved->Forward();
            break;
        case DirectionVector::BACKWARD:
            up = -moved->Forward();
            break;
        case DirectionVector::LEFT:
            up = -moved->Right();
            break;
        case DirectionVector::RIGHT:
            up = moved->Right();
            break;
    }
    // Face along the spline at the point just written. That point was written as the local
    // position, so its direction is in the same (parent's) space; turn it into world space.
    const Spline* spline = m_spline.Get();
    Vector3 forward = spline ? spline->GetPointDirection(d) : Vector3(0.0f);
    if (engine::Transform* parent = moved->Parent())
        forward = parent->TransformVector(forward);
    if (forward == Vector3(0.0f))
        return;  // a cusp or a missing spline gives no direction
    moved->SetRotation(engine::Quat::LookRotation(forward, up));
}

engine::Transform* PatternMovement::Moved() const {
    // The component's own transform is the fallback when no target is set.
    if (engine::Transform* target = m_MovementTransform.Get())
        return target;
    return GetTransform();
}

void PatternMovement::SetMovementTarget(engine::Transform* target) {
    m_MovementTransform = target;
}

const Spline* PatternMovement::SplineOrReport() {
    const Spline* spline = m_spline.Get();
    // Apply comes through here on each frame of a spline movement, so the flag limits the message
    // to one per component.
    if (!spline && !m_reportedMissingSpline) {
        engine::Log::Error("PatternMovement of type SPLINE has no m_spline; it stays in place",
                           Name());
        m_reportedMissingSpline = true;
    }
    return spline;
}

void PatternMovement::GrabRotationInitial() {
    // Euler angles, the form that Apply and Stop pass to Quat::Euler.
    m_initial = Moved()->LocalEulerAngles();
}
void PatternMovement::GrabRotationEnd() {
    m_end = Moved()->LocalEulerAngles();
}
void PatternMovement::GrabScaleInitial() {
    m_initial = Moved()->LocalScale();
}
void PatternMovement::GrabScaleEnd() {
    m_end = Moved()->LocalScale();
}

void PatternMovement::ApplyOffset(const Vector3& offset) {
    // Both ends shift together, so the travel between them is unchanged: 0 to 10 offset by 5
    // becomes 5 to 15.
    m_initial += offset;
    m_end += offset;
}

Vector3 PatternMovement::GetSplinePoint(float t) const {
    const Spline* spline = m_spline.Get();
    // A missing spline gives zero here without a log message, unlike SplineOrReport.
    return spline ? spline->GetPoint(t) : Vector3(0.0f);
}

Vector3 PatternMovement::GetSplineDirection(float t) const {
    const Spline* spline = m_spline.Get();
    return spline ? engine::Vec::Normalized(spline->GetVelocity(t)) : Vector3(0.0f);
}

int PatternMovement::GetSplineCount() const {
    const Spline* spline = m_spline.Get();
    return spline ? spline->CurveCount() : 0;
}

}  // namespace TBGameplay
