/*
 * Builds the demo canvas, taps its button twice and checks the label text, the selected object and
 * the figure's caption.
 */
#include <gtest/gtest.h>

#include "../engine/ui/UITestBed.h"
#include "demo/UIDemo.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

using namespace engine;

TEST_F(UITest, DemoButtonCountsItsPresses) {
    Input::SetScreenSize({540, 960});
    GameObject* figure = GameObject::Create("Figure");
    GameObject* canvas = demo::UIDemo::Build(figure);
    Transform* button = canvas->GetTransform()->Find("PressMe");
    // Stops the test here, since the lines below dereference button.
    ASSERT_NE(button, nullptr);
    const Vector2 centre =
        button->GetGameObject()->GetComponent<RectTransform>()->ScreenRect().Center();
    Tap(centre);
    Tap(centre);
    auto* label = button->Find("Label")->GetGameObject()->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "Pressed <b>2</b> times");
    // Selection is expected on the button object itself, not on its Label child, and must still
    // hold after the second tap.
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), button->GetGameObject());
    EXPECT_NE(figure->GetTransform()->Find("Caption")->GetGameObject()->GetComponent<TextMesh>(),
              nullptr);
}
