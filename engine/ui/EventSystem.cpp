#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

struct State {
    Ref<GameObject> selected;
    Ref<GameObject> pressed;
    PointerEventData press;
    uint64_t processedFrame = 0;
    bool processing = false;
};
State& S() {
    static State s;
    return s;
}

bool CatchesPresses(const GameObject& go) {
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled() && g->RaycastTarget())
            return true;
    return false;
}

// The nearest object at or above `from` with an enabled component of interface H.
template <class H>
GameObject* HandlerOf(GameObject* from) {
    for (GameObject* go = from; go; go = go->GetTransform()->Parent()
                                             ? go->GetTransform()->Parent()->GetGameObject()
                                             : nullptr) {
        for (const auto& c : go->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get()))
                return go;
    }
    return nullptr;
}

// Calls `fn` on every enabled component of go implementing H.
template <class H, class Fn>
void Deliver(GameObject* go, Fn fn) {
    if (!go)
        return;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : go->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            receivers.emplace_back(c.get());
    // A handler may switch off or destroy others: each is checked again just before its call.
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled())
            fn(*dynamic_cast<H*>(c));
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<GameObject*> hits;
    const Vector2 screen = Input::ScreenSize();
    for (Canvas* canvas : Canvas::RootCanvases()) {
        CanvasWalker::Walk(*canvas, screen, [&](const UIElement& e) {
            if (e.blocksRaycasts && CatchesPresses(*e.object) && e.ContainsScreenPoint(screenPoint))
                hits.push_back(e.object);
        });
    }
    std::reverse(hits.begin(), hits.end());  // drawn last is on top
    return hits;
}

GameObject* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    const std::vector<GameObject*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::PointerDown(Vector2 screenPoint, int button) {
    State& s = S();
    GameObject* hit = RaycastTopmost(screenPoint);
    PointerEventData data;
    data.position = data.pressPosition = screenPoint;
    data.button = button;
    data.pointerCurrentRaycast = hit;
    data.pressTime = Time::TimeSinceStart();
    // Pressing anything but the selected control (or nothing) clears the selection; a control
    // pressed selects itself in its handler.
    if (button == 0 && HandlerOf<Selectable>(hit) != s.selected.Get())
        s.selected.Reset();
    GameObject* target = HandlerOf<IPointerDownHandler>(hit);
    if (!target)
        target = HandlerOf<IPointerClickHandler>(hit);
    data.pointerPress = target;
    s.press = data;
    s.pressed = target;
    Deliver<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerUp(Vector2 screenPoint, int button) {
    State& s = S();
    GameObject* pressed = s.pressed.Get();
    s.pressed.Reset();
    PointerEventData data = s.press;
    data.position = screenPoint;
    data.button = button;
    GameObject* hit = RaycastTopmost(screenPoint);
    data.pointerCurrentRaycast = hit;
    if (!pressed)
        return;
    Deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A tap: released over the same object that took the press.
    if (HandlerOf<IPointerClickHandler>(hit) == pressed)
        Deliver<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::ProcessFrame() {
    State& s = S();
    const uint64_t frame = Time::FrameCount();
    if (s.processedFrame == frame || s.processing)
        return;
    s.processedFrame = frame;
    s.processing = true;
    const Vector2 pointer = Input::MousePosition();
    // A press and a drag can reach one frame together: the press goes to what was under the
    // finger where it went down.
    if (Input::GetMouseButtonDown(0))
        PointerDown(Input::MouseDownPosition(0), 0);
    if (Input::GetMouseButtonUp(0))
        PointerUp(pointer, 0);
    s.processing = false;
}

GameObject* EventSystem::CurrentSelectedGameObject() {
    ProcessFrame();
    GameObject* go = S().selected.Get();
    return go && !go->IsDestroyed() ? go : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    S().selected = object;
}

bool EventSystem::IsPointerOverGameObject() {
    // In the frame of a press, what the press began on.
    const Vector2 at =
        Input::GetMouseButtonDown(0) ? Input::MouseDownPosition(0) : Input::MousePosition();
    return RaycastTopmost(at) != nullptr;
}

void EventSystem::Reset() {
    S() = State{};
}

}  // namespace engine
