/*
 * Builds a screen canvas with a title and a button, plus an optional caption floating in the 3D
 * scene. A press travels from the button's click event through a wired call, which names its
 * target method as text, to the counter component, which rewrites the button's own label. The
 * helpers Element and Label handle placement and text set-up.
 */
#include "demo/UIDemo.h"

#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

using namespace engine;

namespace demo {
namespace {

/// Shows how often the demo button was pressed.
class DemoPressCounter : public Component {
public:
    static void Reflect(TypeBuilder<DemoPressCounter>& t) {
        ENGINE_FIELD(t, m_label);
        // The name must match the text that Build puts into the wired call. The compiler does not
        // compare the two, so rename them together.
        t.Method("Pressed", &DemoPressCounter::Pressed);
    }
    void Pressed() {
        ++m_presses;
        // The count goes up even when there is no label to show it.
        if (Text* label = m_label.Get())
            label->SetText("Pressed <b>" + std::to_string(m_presses) + "</b> times");
    }
    Ref<Text> m_label;
    int m_presses = 0;
};

// Using one point for both anchors makes the size absolute instead of relative to the parent.
// Sharing it with the pivot measures the position from the matching edge: the title, anchored at
// the top with y -60, has its top edge 60 units below the canvas top.
GameObject* Element(const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return go;
}

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, int fontSize) {
    auto* label = Element(name, parent, anchor, position, size)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MIDDLE_CENTER);
    return label;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(DemoPressCounter);

GameObject* UIDemo::Build(GameObject* captioned) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* root = canvasObject->GetTransform();

    Text* title = Label("Title", root, {0.5f, 1}, {0, -60}, {1000, 120}, "<b>Stiltstride</b>", 84);
    title->SetColor(Color(1, 1, 1, 0.95f));

    GameObject* button = Element("PressMe", root, {0.5f, 0}, {0, 140}, {560, 170});
    button->AddComponent<Image>()->SetColor(Color::Bytes(255, 140, 40));
    auto* press = button->AddComponent<Button>();
    Text* caption =
        Label("Label", button->GetTransform(), {0.5f, 0.5f}, {0, 0}, {540, 150}, "Press me", 60);
    // The caption covers most of the button, so as a raycast target it could take the presses
    // meant for the button.
    caption->SetRaycastTarget(false);

    auto* counter = canvasObject->AddComponent<DemoPressCounter>();
    counter->m_label = caption;
    WiredCall call;
    call.target = counter;
    call.method = "Pressed";
    press->OnClick().Calls().push_back(call);

    // A null object simply leaves the caption out. Otherwise the text is parented to the object
    // and moves and turns with it.
    if (captioned) {
        GameObject* floating = GameObject::Create("Caption", captioned->GetTransform());
        floating->GetTransform()->SetLocalPosition({0, 3.2f, 0});
        auto* text = floating->AddComponent<TextMesh>();
        text->SetText("<b>1st</b> 长颈鹿");
        text->SetColor(Color(1, 0.92f, 0.2f));
        text->SetCharacterSize(0.5f);
    }
    return canvasObject;
}

}  // namespace demo
