#include <gtest/gtest.h>

#include <functional>

#include "UITestBed.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Reads the selection in its frame update, as a tap-feedback service does.
class SelectionWatcher : public Component {
public:
    void Update() {
        if (Input::GetMouseButtonDown(0))
            m_seen = EventSystem::CurrentSelectedGameObject();
    }
    GameObject* m_seen = nullptr;
};
ENGINE_REGISTER_COMPONENT(SelectionWatcher);

class PressRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(const PointerEventData& e) override {
        m_downs++;
        m_pressAt = e.pressPosition;
    }
    void OnPointerUp(const PointerEventData& e) override {
        m_ups++;
        m_releaseAt = e.position;
    }
    int m_downs = 0, m_ups = 0;
    Vector2 m_pressAt{0}, m_releaseAt{0};
};
ENGINE_REGISTER_COMPONENT(PressRecorder);

}  // namespace

// Layout (reference 1080×1920 on a 1080×1920 screen, so canvas units are pixels):
//   panel: a full-width image from y 400 to 1400, no handler
//   A: button at (200..600, 800..1000); B: button at (500..900, 850..1050), drawn after A.
class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_clicksA = m_clicksB = 0;
        m_canvas = MakeCanvas();
        Transform* root = m_canvas->GetTransform();
        GameObject* panel = MakeElement("Panel", root, {0, 0}, {0, 400}, {1080, 1000});
        panel->AddComponent<Image>();
        m_a = MakeButton("A", root, {0, 0}, {200, 800}, {400, 200}, &m_clicksA);
        m_b = MakeButton("B", root, {0, 0}, {500, 850}, {400, 200}, &m_clicksB);
    }
    Canvas* m_canvas = nullptr;
    Button* m_a = nullptr;
    Button* m_b = nullptr;
    int m_clicksA = 0, m_clicksB = 0;
};

TEST_F(EventSystemTest, TopmostControlTakesThePressAndBecomesSelected) {
    struct Case {
        const char* name;
        Vector2 point;
        const char* selected;  // nullptr: nothing selected
        int clicksA, clicksB;
    };
    const Case cases[] = {
        {"overlap: B is drawn later, on top", {550, 900}, "B", 0, 1},
        {"A alone", {300, 900}, "A", 1, 0},
        {"B alone", {850, 1000}, "B", 0, 1},
        {"the panel catches the press but is no control: selection cleared",
         {100, 500},
         nullptr,
         0,
         0},
        {"empty screen: selection cleared", {100, 1700}, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_clicksA = m_clicksB = 0;
        EventSystem::SetSelectedGameObject(m_a->GetGameObject());
        Tap(c.point);
        GameObject* selected = EventSystem::CurrentSelectedGameObject();
        if (c.selected) {
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(selected->Name(), c.selected);
        } else {
            EXPECT_EQ(selected, nullptr);
        }
        EXPECT_EQ(m_clicksA, c.clicksA);
        EXPECT_EQ(m_clicksB, c.clicksB);
    }
    // Everything under the point, topmost first; the canvas object itself draws nothing.
    const auto hits = EventSystem::RaycastAll({550, 900});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], m_b->GetGameObject());
    EXPECT_EQ(hits[1], m_a->GetGameObject());
    EXPECT_EQ(hits[2]->Name(), "Panel");
}

TEST_F(EventSystemTest, FrameUpdatesSeeTheControlPressedInTheirFrame) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<SelectionWatcher>();
    Press({300, 900});
    EXPECT_EQ(watcher->m_seen, m_a->GetGameObject());
    Release({300, 900});
    EXPECT_EQ(m_clicksA, 1);
    // The selection stays after the release; a press on nothing clears it in that frame.
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), m_a->GetGameObject());
    Press({100, 1700});
    EXPECT_EQ(watcher->m_seen, nullptr);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverThePressedControl) {
    Press({300, 900});
    EXPECT_TRUE(m_a->IsPressed());
    Release({850, 1000});  // over B
    EXPECT_FALSE(m_a->IsPressed());
    EXPECT_EQ(m_clicksA, 0);
    EXPECT_EQ(m_clicksB, 0);
    // A press held over several frames clicks on release over the same control.
    Press({300, 900});
    Frames(3);
    Release({320, 880});
    EXPECT_EQ(m_clicksA, 1);
}

TEST_F(EventSystemTest, APressThatMovesOnInItsFrameGoesToWhereItBegan) {
    // Down on A and already dragged off it when the frame reads the input (a slow frame).
    Input::QueueEvent({InputEvent::Kind::PointerDown, {300, 900}, 0, {}});
    Input::QueueEvent({InputEvent::Kind::PointerMove, {300, 1600}, 0, {}});
    Frames(1);
    EXPECT_TRUE(m_a->IsPressed());
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), m_a->GetGameObject());
    Release({300, 1600});
    EXPECT_EQ(m_clicksA, 0) << "released off it: no click";
    // And the other way round: down on nothing, moved over A within the frame.
    Input::QueueEvent({InputEvent::Kind::PointerDown, {100, 1700}, 0, {}});
    Input::QueueEvent({InputEvent::Kind::PointerMove, {300, 900}, 0, {}});
    Frames(1);
    EXPECT_FALSE(m_a->IsPressed());
    Release({300, 900});
    EXPECT_EQ(m_clicksA, 0);
}

// In the frame of a press the game asks whether it began on a control (a press on the pause
// button must not steer).
TEST_F(EventSystemTest, ThePointerIsOverAControlWhereThePressBegan) {
    struct Case {
        const char* name;
        Vector2 down, moved;
        bool over;
    };
    const Case cases[] = {
        {"on A, still there", {300, 900}, {300, 900}, true},
        {"on A, dragged off in its frame", {300, 900}, {300, 1700}, true},
        {"on nothing, dragged onto A in its frame", {100, 1700}, {300, 900}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::QueueEvent({InputEvent::Kind::PointerDown, c.down, 0, {}});
        Input::QueueEvent({InputEvent::Kind::PointerMove, c.moved, 0, {}});
        Input::BeginFrame();  // the frame reads its input
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over);
        Input::QueueEvent({InputEvent::Kind::PointerUp, c.moved, 0, {}});
        Frames(1);
    }
}

TEST_F(EventSystemTest, PressesBubbleFromALabelToItsButton) {
    GameObject* label = MakeElement("Label", m_a->GetTransform(), {0.5f, 0.5f}, {0, 0}, {300, 100});
    label->AddComponent<Text>()->SetText("Play");
    Tap({400, 900});
    EXPECT_EQ(m_clicksA, 1);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), m_a->GetGameObject());
}

TEST_F(EventSystemTest, SwitchedOffControlsNeitherClickNorSelect) {
    struct Case {
        const char* name;
        std::function<void(Button& b)> disable;
        const char* receiver;  // which object gets the tap at the overlap instead
    };
    const Case cases[] = {
        {"not interactable: B catches the press, nothing happens",
         [](Button& b) { b.SetInteractable(false); }, nullptr},
        {"group not interactable",
         [](Button& b) { b.GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); },
         nullptr},
        {"group lets presses through: A below gets it",
         [](Button& b) {
             b.GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         "A"},
        {"image not a raycast target: A below gets it",
         [](Button& b) { b.GetGameObject()->GetComponent<Image>()->SetRaycastTarget(false); }, "A"},
        {"object switched off: A below gets it",
         [](Button& b) { b.GetGameObject()->SetActive(false); }, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.disable(*m_b);
        EventSystem::SetSelectedGameObject(nullptr);
        Tap({550, 900});
        EXPECT_EQ(m_clicksB, 0);
        EXPECT_EQ(m_clicksA, c.receiver ? 1 : 0);
        GameObject* selected = EventSystem::CurrentSelectedGameObject();
        EXPECT_EQ(selected ? selected->Name() : std::string("none"),
                  c.receiver ? c.receiver : "none");
    }
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
    Canvas* overlay = MakeCanvas({1080, 1920}, 0, 5);
    int overlayClicks = 0;
    MakeButton("Overlay", overlay->GetTransform(), {0, 0}, {0, 0}, {1080, 1920}, &overlayClicks);
    // Created after, but a lower sorting order draws below everything else.
    Canvas* under = MakeCanvas({1080, 1920}, 0, -1);
    int underClicks = 0;
    MakeButton("Under", under->GetTransform(), {0, 0}, {0, 0}, {1080, 1920}, &underClicks);
    Tap({300, 900});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(m_clicksA + underClicks, 0);
    overlay->GetGameObject()->SetActive(false);
    Tap({300, 900});
    EXPECT_EQ(m_clicksA, 1);
    Tap({100, 1700});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(EventSystemTest, PointerHandlersOfOtherComponentsGetDownAndUp) {
    GameObject* area =
        MakeElement("TouchArea", m_canvas->GetTransform(), {0, 0}, {0, 1500}, {1080, 300});
    area->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0));  // invisible, still catches presses
    auto* recorder = area->AddComponent<PressRecorder>();
    Press({40, 1600});
    Release({40, 100});  // released far away: still the pressed object's release
    EXPECT_EQ(recorder->m_downs, 1);
    EXPECT_EQ(recorder->m_ups, 1);
    EXPECT_EQ(recorder->m_pressAt, Vector2(40, 1600));
    EXPECT_EQ(recorder->m_releaseAt, Vector2(40, 100));
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, DestroyingThePressedControlMidPressIsHarmless) {
    Press({300, 900});
    Engine::Destroy(m_a->GetGameObject());
    Frames(1);
    Release({300, 900});
    EXPECT_EQ(m_clicksA, 0);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
}
