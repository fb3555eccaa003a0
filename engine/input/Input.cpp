/*
 * Turns input events into state that game code polls during a frame. QueueEvent only stores an
 * event; BeginFrame clears the one-frame flags, then passes the recorded events that are due and
 * the queued ones to Apply, the one place where events change buttons, keys, touches and focus.
 * The getters read that same static state, so button, key and touch answers hold steady from one
 * BeginFrame to the next.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr int BUTTONS = 3;
struct State {
    Vector2 mouse{0, 0};
    // held lasts from press to release, while down and up last one frame. A press and release
    // within the same frame leave held false but set both down and up.
    std::array<bool, BUTTONS> held{}, down{}, up{};
    std::array<Vector2, BUTTONS> downAt{};
    std::array<bool, size_t(KeyCode::COUNT)> keyHeld{}, keyDown{}, keyUp{};
    std::vector<Touch> touches;
    std::vector<InputEvent> queue;
    std::vector<RecordedInput> recording;
    size_t recordingNext = 0;
    Vector2 screen{540, 960};
    bool focused = true;
    bool focusLost = false;
};
State& S() {
    static State s;
    return s;
}

void Apply(State& s, const InputEvent& e) {
    using K = InputEvent::Kind;
    auto touchOf = [&](int id) -> Touch* {
        for (Touch& t : s.touches)
            if (t.fingerId == id)
                return &t;
        return nullptr;
    };
    switch (e.kind) {
        case K::PointerMove:
            s.mouse = e.position;
            break;
        case K::PointerDown:
            s.mouse = e.position;
            // An unknown button still moves the pointer but is kept out of the arrays.
            if (e.button >= 0 && e.button < BUTTONS) {
                s.held[size_t(e.button)] = true;
                s.down[size_t(e.button)] = true;
                // Kept after the release, so a drag can be measured from its start until the next
                // press of that button.
                s.downAt[size_t(e.button)] = e.position;
            }
            break;
        case K::PointerUp:
            s.mouse = e.position;
            if (e.button >= 0 && e.button < BUTTONS) {
                s.held[size_t(e.button)] = false;
                s.up[size_t(e.button)] = true;
            }
            break;
        case K::TouchDown: {
            Touch t;
            t.fingerId = e.button;
            t.position = e.position;
            t.phase = TouchPhase::Began;
            // A finger id has at most one entry. If a finger lifts and lands again within a frame,
            // the new touch replaces the ended one.
            if (Touch* old = touchOf(e.button))
                *old = t;
            else
                s.touches.push_back(t);
            break;
        }
        case K::TouchMove:
            if (Touch* t = touchOf(e.button)) {
                // Adds up because several moves can arrive in one frame: from x 10, moves to 13
                // and 18 give 3 + 5 = 8.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // A touch that moves in its first frame stays Began, so the code that polls still
                // sees it start.
                if (t->phase != TouchPhase::Began)
                    t->phase = TouchPhase::Moved;
            }
            break;
        case K::TouchUp:
            if (Touch* t = touchOf(e.button)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // The entry stays in the list so that this frame can read the end; the next
                // BeginFrame removes it.
                t->phase = TouchPhase::Ended;
            }
            break;
        case K::KeyDown:
            // A KeyDown for a key already held is ignored, so keyboard auto-repeat does not raise
            // keyDown again.
            if (e.key != KeyCode::None && e.key < KeyCode::COUNT && !s.keyHeld[size_t(e.key)]) {
                s.keyHeld[size_t(e.key)] = true;
                s.keyDown[size_t(e.key)] = true;
            }
            break;
        case K::KeyUp:
            if (e.key != KeyCode::None && e.key < KeyCode::COUNT) {
                s.keyHeld[size_t(e.key)] = false;
                s.keyUp[size_t(e.key)] = true;
            }
            break;
        case K::FocusLost:
            // Only the change from focused to unfocused raises the one-frame flag; a repeated
            // FocusLost does not.
            if (s.focused)
                s.focusLost = true;
            s.focused = false;
            // Keys and buttons released in another window are never reported here: none stays held.
            for (size_t b = 0; b < s.held.size(); ++b)
                if (s.held[b]) {
                    s.held[b] = false;
                    // Reported as a release, so code that waits for the button to come up is not
                    // left waiting.
                    s.up[b] = true;
                }
            for (size_t k = 0; k < s.keyHeld.size(); ++k)
                if (s.keyHeld[k]) {
                    s.keyHeld[k] = false;
                    s.keyUp[k] = true;
                }
            break;
        case K::FocusGained:
            s.focused = true;
            break;
    }
}
}  // namespace

Vector2 Input::MousePosition() {
    return S().mouse;
}
Vector2 Input::MouseDownPosition(int b) {
    // A button outside the range gets the current pointer position instead.
    return b >= 0 && b < BUTTONS ? S().downAt[size_t(b)] : S().mouse;
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < BUTTONS && S().held[size_t(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < BUTTONS && S().down[size_t(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < BUTTONS && S().up[size_t(b)];
}
bool Input::GetButton(std::string_view name) {
    // Fire1 combines mouse button 0 with the space key; any other name gives false.
    return name == "Fire1" && (GetMouseButton(0) || GetKey(KeyCode::Space));
}
bool Input::GetButtonDown(std::string_view name) {
    return name == "Fire1" && (GetMouseButtonDown(0) || GetKeyDown(KeyCode::Space));
}
bool Input::GetButtonUp(std::string_view name) {
    return name == "Fire1" && (GetMouseButtonUp(0) || GetKeyUp(KeyCode::Space));
}
bool Input::GetKey(KeyCode k) {
    // KeyCode::None reads false too, because Apply never sets its entry.
    return k < KeyCode::COUNT && S().keyHeld[size_t(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return k < KeyCode::COUNT && S().keyDown[size_t(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return k < KeyCode::COUNT && S().keyUp[size_t(k)];
}
bool Input::HasFocus() {
    return S().focused;
}
bool Input::LostFocusThisFrame() {
    return S().focusLost;
}
int Input::TouchCount() {
    return int(S().touches.size());
}
const Touch& Input::GetTouch(int index) {
    // The index must be below TouchCount(). The reference is good only until the next BeginFrame
    // or Reset, which can change the list.
    return S().touches[size_t(index)];
}
Vector2 Input::ScreenSize() {
    return S().screen;
}
void Input::SetScreenSize(Vector2 size) {
    S().screen = size;
}

void Input::QueueEvent(const InputEvent& event) {
    S().queue.push_back(event);
}

void Input::SetRecording(std::vector<RecordedInput> recording) {
    // BeginFrame walks the recording with a single cursor, so it must be in frame order. The
    // stable sort keeps events of the same frame as recorded, so a press stays ahead of its
    // release.
    std::stable_sort(
        recording.begin(), recording.end(),
        [](const RecordedInput& a, const RecordedInput& b) { return a.frame < b.frame; });
    S().recording = std::move(recording);
    S().recordingNext = 0;
}

void Input::BeginFrame() {
    State& s = S();
    // The flags are cleared before new events are applied, which makes each last exactly one
    // frame.
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.focusLost = false;
    // Ended touches leave; the others become stationary until they move.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended ||
                                              t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0);
    }
    uint64_t frame = Time::FrameCount();
    // Events of earlier frames count as due too, so a skipped frame cannot block the cursor: with
    // frames 3, 5 and 5 pending, frame 5 applies all three. Time must already hold the new frame's
    // number here.
    while (s.recordingNext < s.recording.size() && s.recording[s.recordingNext].frame <= frame)
        Apply(s, s.recording[s.recordingNext++].event);
    std::vector<InputEvent> q = std::move(s.queue);
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    s.queue.clear();
    for (const InputEvent& e : q)
        Apply(s, e);
}

void Input::Reset() {
    // The screen size belongs to the window rather than to the input, so it survives. The rest
    // returns to its defaults, which drops queued events and the recording and sets focus to true.
    Vector2 screen = S().screen;
    S() = State{};
    S().screen = screen;
}

}  // namespace engine
