#pragma once
// Turns what the window system reports (mouse in window points from the top-left, touches in
// fractions of the window) into the engine's input events (pixels of the drawable from the
// bottom-left). The first finger down is also the pointer and mouse button 0 until it lifts,
// so touch and mouse drive the same "Fire1". Kept apart from the window so it is testable.
#include <cstdint>

#include "engine/input/Input.h"

namespace engine {

/// Phase of a finger report.
enum class FingerPhase { Down, Move, Up };

/// Window reports to input events.
class InputRouter {
public:
    /// The window's size in points and its drawable's size in pixels (they differ on high-DPI).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Drawable pixels (origin bottom-left) of a window point (origin top-left).
    Vector2 FromWindow(float x, float y) const;
    /// Drawable pixels of a touch at window fractions (origin top-left).
    Vector2 FromTouch(float x, float y) const;

    /// The mouse moved to a window point.
    void MouseMove(float x, float y);
    /// A mouse button (0 left, 1 right, 2 middle) went down or up at a window point.
    void MouseButton(int button, bool down, float x, float y);
    /// A finger went down, moved or lifted at window fractions.
    void Finger(int64_t fingerId, FingerPhase phase, float x, float y);
    /// A key went down or up (repeats are not reported).
    void Key(KeyCode key, bool down);
    /// The window lost or regained the input focus.
    void Focus(bool focused);

private:
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    int m_drawableWidth = 540, m_drawableHeight = 960;
    bool m_primaryDown = false;
    int64_t m_primaryFinger = 0;
};

}  // namespace engine
