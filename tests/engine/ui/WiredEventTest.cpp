/*
 * Checks that UI events wired up in scene data reach component methods by name. Each test builds
 * its canvas from the JSON screen, or an edited copy of it, and most then tap at screen positions
 * and read what arrived in the ClickCounter. Calls find their target through an id and their
 * method through the names registered in Reflect. The tests also cover broken calls, copied
 * screens and a bad enum name.
 */
#include <gtest/gtest.h>

#include "UITestBed.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Records what the wired calls deliver: a running total, the last label and the last sound value.
class ClickCounter : public Component {
public:
    // These strings are what a call's "method" is matched against, so renaming one breaks the
    // wiring in the JSON. "NoSuchMethod" is left out of the list on purpose for the broken button.
    static void Reflect(TypeBuilder<ClickCounter>& t) {
        t.Method("Count", &ClickCounter::Count);
        t.Method("Add", &ClickCounter::Add);
        t.Method("SetLabel", &ClickCounter::SetLabel);
        t.Method("SetSound", &ClickCounter::SetSound);
    }
    void Count() { ++m_count; }
    void Add(int n) { m_count += n; }
    void SetLabel(std::string label) { m_label = std::move(label); }
    void SetSound(bool on) { m_sound = on ? 1 : 0; }
    int m_count = 0;
    std::string m_label;
    // Starts at -1, so a test can tell "not called yet" from a call with false (0) or true (1).
    int m_sound = -1;
};
// Makes the type known by name, which the "type": "ClickCounter" entry in the JSON relies on.
ENGINE_REGISTER_COMPONENT(ClickCounter);

// A start screen as a designer would write it: a play button with a label, a sound toggle and
// a button whose first call names a method that does not exist.
const char* SCREEN = R"({"objects": [{"id": "canvas", "name": "Canvas",
  "components": [{"type": "Canvas", "m_referenceResolution": [1080, 1920]}],
  "children": [
    {"id": "screen", "name": "StartScreen", "components": [{"type": "ClickCounter", "id": "counter"}]},
    {"id": "play", "name": "Play", "position": [0, 0, 0], "components": [
      {"type": "RectTransform", "m_sizeDelta": [400, 200]},
      {"type": "Image", "m_color": "#3399ff"},
      {"type": "Button", "m_onClick": {"calls": [
        {"target": "@counter", "method": "Count"},
        {"target": "@screen", "method": "Add", "argument": "INT", "intArgument": 5},
        {"target": "@screen", "component": "ClickCounter", "method": "SetLabel",
         "argument": "STRING", "stringArgument": "played"}]}}],
      "children": [{"id": "label", "name": "Label", "components": [
        {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
        {"type": "Text", "m_text": "Play", "m_fontSize": 40, "m_alignment": "MIDDLE_CENTER"}]}]},
    {"id": "sound", "name": "Sound", "position": [0, -400, 0], "components": [
      {"type": "RectTransform", "m_sizeDelta": [200, 200]},
      {"type": "Image"},
      {"type": "Toggle", "m_isOn": true, "m_onValueChanged": {"calls": [
        {"target": "@counter", "method": "SetSound", "argument": "DYNAMIC"}]}}]},
    {"id": "broken", "name": "Broken", "position": [0, 400, 0], "components": [
      {"type": "RectTransform", "m_sizeDelta": [200, 200]},
      {"type": "Image"},
      {"type": "Button", "m_onClick": {"calls": [
        {"target": "@counter", "method": "NoSuchMethod"},
        {"target": "@counter", "method": "Count"}]}}]}
  ]}]})";

}  // namespace

class WiredEventTest : public UITest {
protected:
    // Returns the root object, the canvas, so tests look up children by paths such as
    // "Play/Label". A second call would build another separate screen.
    GameObject* Build() {
        auto t = Template::FromJson(nlohmann::json::parse(SCREEN), "StartScreen.json");
        return Instantiate(*t);
    }
};

TEST_F(WiredEventTest, ButtonPressCallsTheMethodsNamedInTheScene) {
    GameObject* canvas = Build();
    auto* counter =
        canvas->GetTransform()->Find("StartScreen")->GetGameObject()->GetComponent<ClickCounter>();
    ASSERT_NE(counter, nullptr);
    Tap({540, 960});  // on the label: the press goes to the button under it
    // Count adds 1 and Add passes its stored argument 5, which makes 6. One call targets the
    // component's id and the others the object's id, so the total covers both ways to name a
    // target.
    EXPECT_EQ(counter->m_count, 6);
    EXPECT_EQ(counter->m_label, "played");
    // The selection lands on the object with the button, not on the label that was drawn over the
    // tapped point.
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject()->Name(), "Play");
    auto* label = canvas->GetTransform()->Find("Play/Label")->GetGameObject()->GetComponent<Text>();
    EXPECT_EQ(label->Alignment(), TextAnchor::MIDDLE_CENTER);
}

TEST_F(WiredEventTest, ToggleHandsItsNewValueToDynamicCalls) {
    GameObject* canvas = Build();
    auto* counter =
        canvas->GetTransform()->Find("StartScreen")->GetGameObject()->GetComponent<ClickCounter>();
    auto* toggle = canvas->GetTransform()->Find("Sound")->GetGameObject()->GetComponent<Toggle>();
    // The toggle sits 400 below the centre and y grows upwards: 960 - 400 = 560. It starts on, so
    // the first tap hands over false and the second true.
    Tap({540, 560});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(counter->m_sound, 0);
    Tap({540, 560});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(counter->m_sound, 1);
    // Setting up from saved settings does not fire the event.
    toggle->SetIsOnWithoutNotify(false);
    // The toggle is now off, yet the counter still holds the 1 from the last tap.
    EXPECT_EQ(counter->m_sound, 1);
}

TEST_F(WiredEventTest, BrokenWiringIsReportedAndTheOtherCallsStillRun) {
    GameObject* canvas = Build();
    auto* counter =
        canvas->GetTransform()->Find("StartScreen")->GetGameObject()->GetComponent<ClickCounter>();
    // Capturing starts after the screen is built, so the count of one error below covers the tap
    // alone.
    LogCapture log;
    Tap({540, 1360});
    // The failing call comes first in the list, so a count of 1 shows that the call after it still
    // ran.
    EXPECT_EQ(counter->m_count, 1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("NoSuchMethod", LogLevel::Error));
    // The context names the object that holds the button, which is where the wiring has to be
    // corrected, and not the call's target.
    EXPECT_EQ(log.Entries()[0].context, "Broken");
    // A target destroyed since is reported the same way, never called.
    Engine::DestroyImmediate(counter->GetGameObject());
    // Drops the earlier error, so the next check can match only what the second tap logs.
    // `counter` dangles from here on and must not be read.
    log.Clear();
    Tap({540, 960});
    EXPECT_TRUE(log.Contains("no target", LogLevel::Error));
}

TEST_F(WiredEventTest, CopiedScreenCallsItsOwnCopy) {
    GameObject* first = Build();
    GameObject* second = Instantiate(first);
    first->SetActive(false);  // the copy now takes the taps
    auto counterOf = [](GameObject* canvas) {
        return canvas->GetTransform()
            ->Find("StartScreen")
            ->GetGameObject()
            ->GetComponent<ClickCounter>();
    };
    Tap({540, 960});
    // The copy's calls have to point at the counter inside the copy. Had they kept their old
    // targets, the 6 would show up in the first screen instead.
    EXPECT_EQ(counterOf(second)->m_count, 6);
    EXPECT_EQ(counterOf(first)->m_count, 0);
}

TEST_F(WiredEventTest, BadEnumNameInATextIsALoadErrorNamingTheField) {
    std::string doc = SCREEN;
    // 15 is the length of the replaced text with both quotes: 13 letters and underscore plus 2.
    // The document stays valid JSON, and only the enum name is wrong.
    doc.replace(doc.find("\"MIDDLE_CENTER\""), 15, "\"MIDDLE\"");
    auto t = Template::FromJson(nlohmann::json::parse(doc), "StartScreen.json");
    try {
        // Parsing stands outside the try block because the error is expected here, when the fields
        // are filled in.
        Instantiate(*t);
        FAIL() << "expected a load error";
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("m_alignment"), std::string::npos) << e.what();
    }
}
