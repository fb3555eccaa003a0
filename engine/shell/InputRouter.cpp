/*
 * Converts window and touch coordinates to drawable pixels with a bottom-left origin and queues
 * the results on Input. Mouse reports become pointer events; each finger report becomes a touch
 * event and, for the one finger tracked as primary, a pointer event after it. SetSizes supplies
 * the scales that the conversions depend on, so it must run again whenever the window or drawable
 * changes size.
 */
#include "engine/shell/InputRouter.h"

#include <algorithm>

namespace engine {

void InputRouter::SetSizes(int windowWidth, int windowHeight, int drawableWidth,
                           int drawableHeight) {
    m_drawableWidth = std::max(1, drawableWidth);
    m_drawableHeight = std::max(1, drawableHeight);
    // Sizes are held to at least 1, which keeps a zero-sized window from dividing by zero. A
    // 400-point window with an 800-pixel drawable gives a scale of 2.
    m_scaleX = static_cast<float>(m_drawableWidth) / static_cast<float>(std::max(1, windowWidth));
    m_scaleY = static_cast<float>(m_drawableHeight) / static_cast<float>(std::max(1, windowHeight));
    Input::SetScreenSize(
        Vector2(static_cast<float>(m_drawableWidth), static_cast<float>(m_drawableHeight)));
}

Vector2 InputRouter::FromWindow(float x, float y) const {
    // With scale 2 and a drawable 1600 high, window point (100, 50) becomes (200, 1500).
    return {x * m_scaleX, static_cast<float>(m_drawableHeight) - y * m_scaleY};
}

Vector2 InputRouter::FromTouch(float x, float y) const {
    return {x * static_cast<float>(m_drawableWidth),
            (1.0f - y) * static_cast<float>(m_drawableHeight)};
}

void InputRouter::MouseMove(float x, float y) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerMove;
    e.position = FromWindow(x, y);
    Input::QueueEvent(e);
}

void InputRouter::MouseButton(int button, bool down, float x, float y) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
    e.button = button;
    e.position = FromWindow(x, y);
    Input::QueueEvent(e);
}

void InputRouter::Finger(int64_t fingerId, FingerPhase phase, float x, float y) {
    InputEvent touch;
    touch.position = FromTouch(x, y);
    // Keeps the low 31 bits, so the id fits an int and is not negative.
    touch.button = static_cast<int>(fingerId & 0x7fffffff);
    touch.kind = phase == FingerPhase::Down   ? InputEvent::Kind::TouchDown
                 : phase == FingerPhase::Move ? InputEvent::Kind::TouchMove
                                              : InputEvent::Kind::TouchUp;
    Input::QueueEvent(touch);

    InputEvent pointer;
    pointer.position = touch.position;
    pointer.button = 0;
    // Taken before the state changes below. If finger 7 lifts while finger 9 stays down, 9 does
    // not take over; the pointer waits for a new Down.
    const bool primary = m_primaryDown && fingerId == m_primaryFinger;
    if (phase == FingerPhase::Down && !m_primaryDown) {
        m_primaryDown = true;
        m_primaryFinger = fingerId;
        pointer.kind = InputEvent::Kind::PointerDown;
    } else if (phase == FingerPhase::Move && primary) {
        pointer.kind = InputEvent::Kind::PointerMove;
    } else if (phase == FingerPhase::Up && primary) {
        m_primaryDown = false;
        pointer.kind = InputEvent::Kind::PointerUp;
    } else {
        return;  // a second finger does not move the pointer
    }
    Input::QueueEvent(pointer);
}

void InputRouter::Key(KeyCode key, bool down) {
    if (key == KeyCode::None)
        return;
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = key;
    Input::QueueEvent(e);
}

void InputRouter::Focus(bool focused) {
    InputEvent e;
    e.kind = focused ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost;
    Input::QueueEvent(e);
    // Frees the primary slot, so the next finger down can drive the pointer even if the old
    // finger's lift is not reported.
    if (!focused)
        m_primaryDown = false;
}

}  // namespace engine
