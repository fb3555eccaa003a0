#pragma once
// Pointer, touch and keyboard input for game code. Everything comes from a queue of events that
// the window (or a test, or a replay) fills; the engine applies the queue at the start of each
// frame, so a press and a release within one frame report both.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// Keys game code can read.
enum class KeyCode {
    None,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    A,
    D,
    S,
    W,
    F,
    P,
    R,
    F11,
    COUNT
};

/// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen.
struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< pixels, origin bottom-left
    Vector2 deltaPosition;  ///< movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// An input event as the window or a recording reports it.
struct InputEvent {
    enum class Kind {
        PointerMove,
        PointerDown,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        FocusLost,   ///< the window stopped receiving input (another window came to the front)
        FocusGained  ///< it receives input again
    };
    Kind kind = Kind::PointerMove;
    Vector2 position;  ///< pixels, origin bottom-left (pointer and touch events)
    int button = 0;    ///< mouse button, or finger id for touches
    KeyCode key = KeyCode::None;
};

/// A recorded event and the frame it is applied at (replays, tests).
struct RecordedInput {
    uint64_t frame = 0;
    InputEvent event;
};

/// Static input state of the current frame.
class Input {
public:
    /// Pointer position in pixels (origin bottom-left).
    static Vector2 MousePosition();
    /// Where mouse button b last went down (pixels). A press and a drag that reach one frame
    /// together leave MousePosition at the drag's end; this is where the press began.
    static Vector2 MouseDownPosition(int b);
    /// True while mouse button b is held (button 0 is also the primary touch).
    static bool GetMouseButton(int b);
    /// True in the frame the button went down.
    static bool GetMouseButtonDown(int b);
    /// True in the frame the button went up.
    static bool GetMouseButtonUp(int b);
    /// Named buttons: "Fire1" is mouse button 0 / the primary touch (also the space key).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    /// Keyboard.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// True while the window has the input focus (true until a FocusLost event).
    static bool HasFocus();
    /// True in the frame the window lost the focus.
    static bool LostFocusThisFrame();
    /// Touches of this frame.
    static int TouchCount();
    static const Touch& GetTouch(int index);
    /// Screen size in pixels (set by the window or the test).
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 size);

    /// Queues an event for the next frame.
    static void QueueEvent(const InputEvent& event);
    /// Plays a recording: each event is queued at the start of its frame.
    static void SetRecording(std::vector<RecordedInput> recording);
    /// Applies the queued events (the engine calls this at the start of every frame).
    static void BeginFrame();
    /// Forgets all state and queued events.
    static void Reset();
};

}  // namespace engine
