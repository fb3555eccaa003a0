#pragma once
// The walk over a canvas's elements in draw order (a parent before its children, children in
// sibling order) that drawing and hit testing share: each element's map to screen pixels, its
// rectangle, and the alpha and interaction flags its canvas groups give it. Layout groups
// place their children just before the walk reaches them.
#include <functional>
#include <optional>

#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

/// An element as the walk sees it.
struct UIElement {
    GameObject* object = nullptr;
    Affine2D toScreen;           ///< element space (origin at the pivot) to screen pixels
    Rect localRect;              ///< the element's rectangle in its own space, canvas units
    float alpha = 1;             ///< product of the canvas group alphas above and on it
    bool interactable = true;    ///< no canvas group forbids interaction
    bool blocksRaycasts = true;  ///< no canvas group lets presses through
    /// Screen pixels per canvas unit here (for sharp glyphs).
    float PixelsPerUnit() const { return toScreen.AverageScale(); }
    /// True when the screen point lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
};

/// Draw-order traversal of canvases.
class CanvasWalker {
public:
    /// Called with each element in draw order.
    using Visitor = std::function<void(const UIElement&)>;

    /// Visits the canvas object and every active object below it, in draw order.
    static void Walk(const Canvas& canvas, Vector2 screenSize, const Visitor& visit);
    /// The element of any object under a canvas (active or not), or none outside canvases.
    static std::optional<UIElement> Resolve(GameObject& object, Vector2 screenSize);
    /// Resolve's rectangle alone (layout groups on the way still place their children), for
    /// callers that only want an element's size.
    static std::optional<Rect> ResolveRect(GameObject& object, Vector2 screenSize);
    /// The canvas object itself: the whole screen in canvas units.
    static UIElement RootElement(const Canvas& canvas, Vector2 screenSize);
    /// A child of an element, placed by its RectTransform (filling the parent without one).
    static UIElement ChildElement(const UIElement& parent, GameObject& child);
};

}  // namespace engine
