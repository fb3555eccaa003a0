/*
 * Turns a press and release of the primary pointer button into at most one of four swipe events.
 * Update notes where and when the press began, and on release hands the straight-line movement and
 * its duration to Judge; the path between is ignored.
 */
#include "game/input/SwipeDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/FieldCodec.h"

void SwipeDetector::Reflect(engine::TypeBuilder<SwipeDetector>& t) {
    ENGINE_FIELD(t, m_maxAngleDiff);
    ENGINE_FIELD(t, m_minDist);
    ENGINE_FIELD(t, m_minSpeed);
    ENGINE_FIELD(t, m_onSwipeUp);
    ENGINE_FIELD(t, m_onSwipeDown);
    ENGINE_FIELD(t, m_onSwipeLeft);
    ENGINE_FIELD(t, m_onSwipeRight);
}

SwipeDetector::Swipe SwipeDetector::Judge(engine::Vector2 delta, float duration) const {
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // A press and release with no time between counts as infinitely fast, leaving the distance
    // test to decide.
    const float speed = duration > 0 ? distance / duration : std::numeric_limits<float>::infinity();
    // Both limits must be exceeded, not just met. With m_minDist at 0 or more this also keeps a
    // zero distance from the division below.
    if (!(distance > m_minDist) || !(speed > m_minSpeed))
        return Swipe::NONE;
    const engine::Vector2 n = delta / distance;
    auto degreesTo = [&n](engine::Vector2 axis) {
        // Rounding can push the dot product just past 1, where acos gives NaN.
        float dot = std::clamp(n.x * axis.x + n.y * axis.y, -1.0f, 1.0f);
        return std::acos(dot) * engine::Mathf::Rad2Deg;
    };
    // One angle serves both directions: a delta of (30, 10) lies about 161.6 degrees from left, so
    // 18.4 from right.
    const float a = degreesTo({-1, 0});
    if (a < m_maxAngleDiff)
        return Swipe::LEFT;
    if (180 - a < m_maxAngleDiff)
        return Swipe::RIGHT;
    // Reached only when neither horizontal test matched, so with a limit above 45 degrees an exact
    // diagonal counts as left or right.
    const float b = degreesTo({0, 1});
    if (b < m_maxAngleDiff)
        return Swipe::UP;
    if (180 - b < m_maxAngleDiff)
        return Swipe::DOWN;
    return Swipe::NONE;
}

void SwipeDetector::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        m_startPos = engine::Input::MousePosition();
        m_mouseDownTime = engine::Time::TimeSinceStart();
    }
    if (!engine::Input::GetMouseButtonUp(0))
        return;
    const engine::Vector2 delta = engine::Input::MousePosition() - m_startPos;
    switch (Judge(delta, engine::Time::TimeSinceStart() - m_mouseDownTime)) {
        case Swipe::UP:
            m_onSwipeUp.Invoke(Name());
            break;
        case Swipe::DOWN:
            m_onSwipeDown.Invoke(Name());
            break;
        case Swipe::LEFT:
            m_onSwipeLeft.Invoke(Name());
            break;
        case Swipe::RIGHT:
            m_onSwipeRight.Invoke(Name());
            break;
        case Swipe::NONE:
            break;
    }
}

ENGINE_REGISTER_COMPONENT(SwipeDetector);
