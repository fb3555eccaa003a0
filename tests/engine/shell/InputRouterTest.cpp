/*
 * Feeds mouse, finger and key events straight into an InputRouter and reads the result back
 * through the static Input state. Each test sends its events, runs a frame with Frames(1), and
 * then checks presses, releases and positions, so every block of events belongs to the frame that
 * follows it. Finger and mouse events end up in the same primary button and pointer, which the
 * second test relies on.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/shell/InputRouter.h"

using namespace engine;

namespace {
class InputRouterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A high-DPI window: 540 × 960 points drawn at 1080 × 1920 pixels.
        m_router.SetSizes(540, 960, 1080, 1920);
    }
    InputRouter m_router;
};
}  // namespace

TEST_F(InputRouterTest, MouseIsReportedInDrawablePixelsFromTheBottomLeft) {
    EXPECT_EQ(Input::ScreenSize(), Vector2(1080, 1920));
    m_router.MouseButton(0, true, 10, 20);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    // Points become pixels and y is flipped: (10, 20) doubles to (20, 40), and 40 down from the
    // top of 1920 is 1880 up from the bottom.
    EXPECT_EQ(Input::MousePosition(), Vector2(20, 1920 - 40));
    m_router.MouseMove(540, 0);
    m_router.MouseButton(0, false, 540, 0);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(1080, 1920));
}

TEST_F(InputRouterTest, FirstFingerIsThePrimaryButtonOthersAreTouchesOnly) {
    m_router.Finger(7, FingerPhase::Down, 0.5f, 0.25f);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger positions are fractions of the window from its top left: 0.5 × 1080 = 540, and (1 −
    // 0.25) × 1920 = 1440.
    EXPECT_EQ(Input::MousePosition(), Vector2(540, 1440));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // A second finger neither moves the pointer nor releases the button when it lifts.
    m_router.Finger(9, FingerPhase::Down, 0.1f, 0.1f);
    m_router.Finger(9, FingerPhase::Up, 0.1f, 0.1f);
    m_router.Finger(7, FingerPhase::Move, 0.5f, 0.5f);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(540, 960));
    // Finger 9 went down and up within one frame, yet it still counts as a touch beside finger 7.
    EXPECT_EQ(Input::TouchCount(), 2);

    m_router.Finger(7, FingerPhase::Up, 0.5f, 0.5f);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // After the primary lifts, the next finger down becomes the primary.
    m_router.Finger(9, FingerPhase::Down, 1.0f, 1.0f);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(1080, 0));
}

TEST_F(InputRouterTest, KeysReachTheKeyboardState) {
    m_router.Key(KeyCode::LeftArrow, true);
    m_router.Key(KeyCode::None, true);  // keys the game does not know are dropped
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    m_router.Key(KeyCode::LeftArrow, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
}
