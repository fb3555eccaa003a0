#pragma once
// Detects a quick straight swipe between press and release and fires one of four wired events.
// A swipe must be longer than m_minDist pixels and faster on average than m_minSpeed pixels per
// second, and lie within m_maxAngleDiff degrees of an axis; the horizontal directions are
// judged first. At most one event fires per release.
//
// From data: {"type": "SwipeDetector", "m_onSwipeLeft": {"calls": [{"target": "@menu",
//             "method": "PreviousPage"}]}, ...}
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/WiredEvent.h"

/// The swipe detector.
class SwipeDetector : public engine::Component {
public:
    /// The outcome of a release.
    enum class Swipe : uint8_t { NONE, UP, DOWN, LEFT, RIGHT };

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<SwipeDetector>& t);

    /// The swipe a movement of delta pixels over duration seconds makes. A press and release
    /// in one frame (no time) is judged by its distance and direction alone.
    Swipe Judge(engine::Vector2 delta, float duration) const;

    /// Every frame: remembers the press, judges the release.
    void Update();

    float m_maxAngleDiff = 45;
    float m_minDist = 60;
    float m_minSpeed = 1500;
    engine::WiredEvent<> m_onSwipeUp;
    engine::WiredEvent<> m_onSwipeDown;
    engine::WiredEvent<> m_onSwipeLeft;
    engine::WiredEvent<> m_onSwipeRight;
    engine::Vector2 m_startPos{0, 0};
    float m_mouseDownTime = 0;
};
