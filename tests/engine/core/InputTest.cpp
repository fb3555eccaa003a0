/*
 * Drives the static Input state through whole engine frames. Tests put InputEvents in with
 * QueueEvent, or with SetRecording for given frames, run Frames(n), and only then read the state.
 * Held state lasts from frame to frame, while Down and Up edges last a single frame, so the number
 * of frames run before a check decides what it sees. One pointer press is read both as mouse
 * button 0 and as the named button "Fire1".
 */
#include "EngineFixture.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
using InputTest = EngineTest;
using K = InputEvent::Kind;

// Leaves the key field at its default, so key events get their key set afterwards. Touch events
// pass 0 in the button argument and are read back with GetTouch(0).
InputEvent Ev(K kind, float x = 0, float y = 0, int button = 0) {
    InputEvent e;
    e.kind = kind;
    e.position = Vector2(x, y);
    e.button = button;
    return e;
}

// Both edges must survive even though the button is already up when the frame is read, or a quick
// tap would be lost. The position is that of the last event, (12, 22), and the next frame clears
// both edges.
TEST_F(InputTest, PressAndReleaseInOneFrameReportBoth) {
    Input::QueueEvent(Ev(K::PointerDown, 10, 20));
    Input::QueueEvent(Ev(K::PointerUp, 12, 22));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(Input::MousePosition(), Vector2(12, 22));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, LosingTheFocusReleasesWhatIsHeldAndIsSeenForOneFrame) {
    EXPECT_TRUE(Input::HasFocus());
    Input::QueueEvent(Ev(K::PointerDown, 5, 5));
    InputEvent key = Ev(K::KeyDown);
    key.key = KeyCode::RightArrow;
    Input::QueueEvent(key);
    Frames(1);
    ASSERT_TRUE(Input::GetKey(KeyCode::RightArrow));
    // No KeyUp or PointerUp is queued, so the releases checked below can come only from the loss
    // of focus.
    Input::QueueEvent(Ev(K::FocusLost));
    Frames(1);
    EXPECT_TRUE(Input::LostFocusThisFrame());
    EXPECT_FALSE(Input::HasFocus());
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow)) << "its release is never reported to us";
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    Frames(1);
    EXPECT_FALSE(Input::LostFocusThisFrame());
    Input::QueueEvent(Ev(K::FocusGained));
    Frames(1);
    EXPECT_TRUE(Input::HasFocus());
    EXPECT_FALSE(Input::LostFocusThisFrame());
}

// The move in the second frame must change the position without ending the hold or pressing again.
TEST_F(InputTest, HeldAcrossFramesWithEdgesOnlyOnce) {
    Input::QueueEvent(Ev(K::PointerDown, 1, 1));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    Input::QueueEvent(Ev(K::PointerMove, 50, 60));
    Frames(1);
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
    Input::QueueEvent(Ev(K::PointerUp, 50, 60));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("Jump")) << "unknown button names read as never pressed";
}

TEST_F(InputTest, TouchesBeginMoveAndEnd) {
    Input::QueueEvent(Ev(K::TouchDown, 5, 5, 0));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    // A frame with no event for a touch that is still down turns Began into Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::QueueEvent(Ev(K::TouchMove, 9, 8, 0));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the touch's previous position: (9, 8) - (5, 5) = (4, 3).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 3));
    Input::QueueEvent(Ev(K::TouchUp, 9, 8, 0));
    Frames(1);
    // An ended touch stays readable for one frame so its Ended phase can be seen; the count drops
    // to 0 in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, RecordedInputIsAppliedAtItsFrame) {
    // Frame numbers count from 1 here: after two frames nothing has happened, the third applies
    // the press, and two more reach the release at frame 5.
    Input::SetRecording({{3, Ev(K::PointerDown, 1, 2)}, {5, Ev(K::PointerUp, 1, 2)}});
    Frames(2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(2);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysHaveEdgesToo) {
    InputEvent down;
    down.kind = K::KeyDown;
    down.key = KeyCode::LeftArrow;
    Input::QueueEvent(down);
    Input::QueueEvent(down);  // key repeat does not press again
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
}

}  // namespace
