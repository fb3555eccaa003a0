/*
 * Gives UI tests a fixture with a portrait screen and helpers that build elements and play pointer
 * input. The screen and the default canvas reference are both 1080 by 1920, so by default
 * positions in a scene can be read as pixels. The pointer helpers queue their events and then run
 * one frame, so a test can check the outcome as soon as they return.
 */
#pragma once
// Small canvases for UI tests: elements placed by anchors, buttons with counters, taps through
// the engine's input queue.
#include <string>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({1080, 1920});
    }

    engine::Canvas* MakeCanvas(engine::Vector2 reference = {1080, 1920}, float match = 0,
                               int sortingOrder = 0) {
        auto* go = engine::GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetReferenceResolution(reference);
        canvas->SetMatchWidthOrHeight(match);
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    /// An element with point anchors at `anchor`, pivot there too, at `position`, of `size`.
    engine::GameObject* MakeElement(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 position,
                                    engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchor, anchor);
        // Anchor and pivot coincide, so `position` is the offset between the same spot on parent
        // and element: anchor (1, 1) with position (0, 0) puts the two corners together.
        rt->SetPivot(anchor);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return go;
    }

    /// A button (image + button) that counts its clicks into `clicks`.
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                               engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size, int* clicks = nullptr) {
        engine::GameObject* go = MakeElement(name, parent, anchor, position, size);
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        // The listener keeps the bare pointer, so the counter must outlive the button's last
        // click. With null no listener is added.
        if (clicks)
            button->OnClick().AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Leaves the pointer down, so a test can look at the held state before it calls Release.
    void Press(engine::Vector2 p) {
        engine::Input::QueueEvent({engine::InputEvent::Kind::PointerDown, p, 0, {}});
        Frames(1);
    }
    void Release(engine::Vector2 p) {
        engine::Input::QueueEvent({engine::InputEvent::Kind::PointerUp, p, 0, {}});
        Frames(1);
    }
    /// Press and release in one frame.
    void Tap(engine::Vector2 p) {
        engine::Input::QueueEvent({engine::InputEvent::Kind::PointerDown, p, 0, {}});
        engine::Input::QueueEvent({engine::InputEvent::Kind::PointerUp, p, 0, {}});
        Frames(1);
    }
};
