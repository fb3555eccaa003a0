#pragma once
// Turns the primary pointer (first touch or left mouse button) into UI events. Each frame's
// press and release are hit-tested against the canvases in draw order; the topmost UI object
// that catches presses wins, and the event goes to the nearest object at or above it with a
// handler. Pressing a control selects it; pressing anything else clears the selection.
//
// The frame's input is handled once, by the first of: a query of this class in that frame
// (so a frame update that reads the selection right after a press sees the control just
// pressed), or the UI system after the frame updates.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

/// The UI's pointer handling and selection.
class EventSystem {
public:
    /// The selected object (the control pressed last), or nullptr; handles this frame's input
    /// first.
    static GameObject* CurrentSelectedGameObject();
    /// Selects an object (nullptr clears the selection).
    static void SetSelectedGameObject(GameObject* object);
    /// True when the pointer is over a UI object that catches presses.
    static bool IsPointerOverGameObject();
    /// The topmost UI object catching presses at a screen point (pixels), or nullptr.
    static GameObject* RaycastTopmost(Vector2 screenPoint);
    /// Every UI object catching presses at a screen point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);

    /// Handles the primary pointer's press and release of the current frame (once per frame).
    static void ProcessFrame();
    /// Delivers a press at a screen point now (what ProcessFrame does for a real press).
    static void PointerDown(Vector2 screenPoint, int button = 0);
    /// Delivers a release at a screen point now.
    static void PointerUp(Vector2 screenPoint, int button = 0);
    /// Forgets the selection and any press in progress.
    static void Reset();
};

}  // namespace engine
