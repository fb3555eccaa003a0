/*
 * Exercises swipe detection, touch areas, drag controls and the pointer position measured in
 * screen widths. The first test hands numbers straight to Judge; the others queue pointer events
 * and run frames to deliver them. Down, move and up usually go into separate frames, so the
 * components see a gesture develop over time. Pixel positions in the tests rely on the 1080 by
 * 1920 screen that the fixture sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InfinityControls.h"
#include "game/input/InputExtension.h"
#include "game/input/SwipeDetector.h"
#include "game/input/TouchArea.h"

using namespace engine;
using Swipe = SwipeDetector::Swipe;

namespace {

class InputPiecesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::SetScreenSize({1080, 1920});
    }
    // Only queues the event; a frame has to run before its effect can be checked.
    static void Queue(InputEvent::Kind kind, Vector2 at) { Input::QueueEvent({kind, at, 0, {}}); }
};

// The angle starts at up and grows clockwise, so sine gives x and cosine gives y. Toward(30, 200)
// is about (100, 173).
Vector2 Toward(float degreesFromUpToRight, float length) {
    float r = degreesFromUpToRight * 3.14159265f / 180.0f;
    return {std::sin(r) * length, std::cos(r) * length};
}

TEST_F(InputPiecesTest, SwipesAreJudgedBySpeedDistanceAndAngle) {
    auto* swipe = GameObject::Create("Swipe")->AddComponent<SwipeDetector>();
    struct Case {
        const char* what;
        Vector2 delta;
        float seconds;
        Swipe result;
    };
    // 100 px in 0.05 s is 2000 px/s and passes, while 0.1 s makes it 1000 px/s and fails. The 60
    // px case is very fast, so distance alone rejects it. At 50 degrees from up the swipe is 40
    // degrees from right, and an exact diagonal fits neither cone. A duration of 0 must not break
    // the speed calculation.
    const Case cases[] = {
        {"100 px left in 0.05 s", {-100, 0}, 0.05f, Swipe::LEFT},
        {"100 px left in 0.1 s is too slow", {-100, 0}, 0.1f, Swipe::NONE},
        {"exactly 60 px is too short", {60, 0}, 0.001f, Swipe::NONE},
        {"61 px right", {61, 0}, 0.001f, Swipe::RIGHT},
        {"up and 30 degrees right", Toward(30, 200), 0.05f, Swipe::UP},
        {"50 degrees from up toward the right", Toward(50, 200), 0.05f, Swipe::RIGHT},
        {"down", {0, -300}, 0.1f, Swipe::DOWN},
        {"exactly diagonal", {100, 100}, 0.01f, Swipe::NONE},
        {"in one frame with movement", {0, 120}, 0, Swipe::UP},
        {"in one frame without movement", {0, 0}, 0, Swipe::NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swipe->Judge(c.delta, c.seconds), c.result) << c.what;

    // A wider cone lets the horizontal directions win where the cones overlap.
    swipe->m_maxAngleDiff = 60;
    // 35 degrees from up is 55 degrees from right, so both directions lie within 60 degrees.
    EXPECT_EQ(swipe->Judge(Toward(35, 200), 0.05f), Swipe::RIGHT);
}

TEST_F(InputPiecesTest, ASwipeOverFramesFiresItsWiredEventOnce) {
    auto* swipe = GameObject::Create("Swipe")->AddComponent<SwipeDetector>();
    std::vector<std::string> fired;
    swipe->m_onSwipeLeft.AddListener([&] { fired.push_back("left"); });
    swipe->m_onSwipeRight.AddListener([&] { fired.push_back("right"); });
    swipe->m_onSwipeUp.AddListener([&] { fired.push_back("up"); });
    swipe->m_onSwipeDown.AddListener([&] { fired.push_back("down"); });
    Frames(1);
    Queue(InputEvent::Kind::PointerDown, {600, 800});
    Frames(1, 0.02f);
    Queue(InputEvent::Kind::PointerMove, {540, 810});
    Frames(1, 0.02f);
    // The whole path is 120 px left and 20 px up, about 9 degrees off pure left, so it stays well
    // inside the left cone.
    Queue(InputEvent::Kind::PointerUp, {480, 820});
    Frames(1, 0.02f);
    // Idle frames after the release would expose an event that fires again.
    Frames(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"left"}));

    // The same path held for a second is a drag, not a swipe.
    Queue(InputEvent::Kind::PointerDown, {600, 800});
    // The hold lasts at least 0.6 s, which brings the same 122 px down to about 200 px/s.
    Frames(30, 0.02f);
    Queue(InputEvent::Kind::PointerUp, {480, 820});
    Frames(1, 0.02f);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(InputPiecesTest, TouchAreasReportPressAndReleaseOnThemselves) {
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>()->SetReferenceResolution({1080, 1920});
    GameObject* area = GameObject::Create("Area", canvasObject->GetTransform());
    auto* rt = area->AddComponent<RectTransform>();
    // With a size delta of zero the area covers exactly the left half, x from 0 to 540. That puts
    // 200 inside and 800 and 900 outside.
    rt->SetAnchors({0, 0}, {0.5f, 1});
    rt->SetSizeDelta({0, 0});
    // Alpha 0 keeps the area invisible, yet it must still receive presses.
    area->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    area->AddComponent<TBGameplay::TouchArea>();
    Queue(InputEvent::Kind::PointerDown, {100, 100});  // nobody listens: nothing happens
    Queue(InputEvent::Kind::PointerUp, {100, 100});
    Frames(1);

    std::vector<TBGameplay::TouchArea::PressType> seen;
    uint64_t id = TBGameplay::TouchArea::Input.Subscribe(
        [&](TBGameplay::TouchArea::PressType p) { seen.push_back(p); });
    Queue(InputEvent::Kind::PointerDown, {900, 100});  // outside the area
    Frames(1);
    Queue(InputEvent::Kind::PointerUp, {900, 100});
    Frames(1);
    Queue(InputEvent::Kind::PointerDown, {200, 900});
    Frames(1);
    Queue(InputEvent::Kind::PointerUp, {800, 900});  // released elsewhere: still its press
    Frames(1);
    // The event is static and the handler refers to the local vector, so it must be removed before
    // the test returns.
    TBGameplay::TouchArea::Input.Unsubscribe(id);
    using P = TBGameplay::TouchArea::PressType;
    EXPECT_EQ(seen, (std::vector<P>{P::DOWN, P::UP}));
}

TEST_F(InputPiecesTest, InfinityControlsPushAlongTheDragWhateverItsLength) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    struct Case {
        InfinityControls::Direction direction;
        Vector2 drag;
        float expectX, expectZ;
    };
    // Drags of 5, 400 and 300 px all expect a direction of length 1. The expected x and z describe
    // the push, so the inverted drag to the right expects -1.
    for (const Case& c : {Case{InfinityControls::Direction::NON_INVERT, {5, 0}, 1, 0},
                          Case{InfinityControls::Direction::NON_INVERT, {0, 400}, 0, 1},
                          Case{InfinityControls::Direction::INVERT, {300, 0}, -1, 0}}) {
        GameObject* go = GameObject::Create("Pushed");
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        auto* controls = go->AddComponent<InfinityControls>();
        controls->m_setLookAt = true;
        controls->m_direction = c.direction;
        controls->m_speed = 500;
        Queue(InputEvent::Kind::PointerDown, {500, 500});
        Frames(1);
        Queue(InputEvent::Kind::PointerMove, Vector2{500, 500} + c.drag);
        Frames(10);
        Vector3 dir = controls->GetMoveDirecrtion();
        // Multiplying by the direction's numeric value turns the expected push back into the
        // direction the controls report.
        EXPECT_NEAR(dir.x, c.expectX * float(c.direction), 1e-4f);
        EXPECT_NEAR(dir.z, c.expectZ * float(c.direction), 1e-4f);
        Vector3 v = body->Velocity();
        // The dot product with the expected push is positive when the body moves that way; its
        // exact speed is left open.
        EXPECT_GT(v.x * c.expectX + v.z * c.expectZ, 0.01f)
            << "pushed the way it was dragged (or away, inverted)";
        // Rotating the forward axis gives the facing. A dot product above 0.9 allows about 25
        // degrees of deviation.
        Vector3 facing = go->GetTransform()->Rotation() * Vector3{0, 0, 1};
        EXPECT_GT(facing.x * c.expectX + facing.z * c.expectZ, 0.9f) << "turned toward its motion";
        Queue(InputEvent::Kind::PointerUp, Vector2{500, 500} + c.drag);
        Frames(1);
        EXPECT_EQ(controls->GetMoveDirecrtion(), (Vector3{0, 0, 0}));
        // Removed before the next case, whose pointer events would otherwise drive these controls
        // too.
        Engine::DestroyImmediate(go);
    }
}

TEST_F(InputPiecesTest, UnscaledPositionIsInScreenWidths) {
    Queue(InputEvent::Kind::PointerMove, {540, 1920});
    Frames(1);
    // Both axes are divided by the width: 540 / 1080 is 0.5 and 1920 / 1080 is about 1.78.
    EXPECT_EQ(InputExtension::unescaledMousePosition(), (Vector2{0.5f, 1920.0f / 1080.0f}));
    Input::SetScreenSize({0, 0});
    // No frame runs after the size change, so the size is read at the call. A zero width must give
    // zero instead of a division by zero.
    EXPECT_EQ(InputExtension::unescaledMousePosition(), (Vector2{0, 0}));
}

}  // namespace
