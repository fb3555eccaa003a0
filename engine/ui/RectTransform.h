#pragma once
// The rectangle of a UI element, relative to its parent's rectangle. The anchored position is
// the object's local position (x, y), so animations and code that move the transform move the
// element; the local scale and the rotation about z scale and turn it about its pivot.
// Objects under a canvas without a RectTransform fill their parent's rectangle.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Anchors, pivot and size of a UI element.
class RectTransform : public Component {
public:
    /// Lower-left anchor, normalised in the parent's rectangle.
    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 anchor) { m_anchorMin = anchor; }
    /// Upper-right anchor, normalised in the parent's rectangle.
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 anchor) { m_anchorMax = anchor; }
    /// Both anchors at once.
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    /// The point the element is placed, scaled and rotated by, normalised in its rectangle.
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    /// Size beyond the anchors' span, canvas units (with point anchors: the size itself).
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta) { m_sizeDelta = sizeDelta; }
    /// Pivot offset from the anchors' reference point, canvas units (the local position).
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// The element's rectangle in its own space (origin at the pivot), canvas units.
    Rect GetRect() const;
    /// The axis-aligned bounds of the element on screen, pixels (origin bottom-left); the
    /// element's own rectangle when it is under no canvas.
    Rect ScreenRect() const;
    /// True when the screen point (pixels) is inside the element's rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// Rectangle in a parent rectangle (same units) for the current anchors and offsets.
    Rect RectInParent(const Rect& parentRect) const;
    /// Sets anchored position and size delta so that the element covers `rect` of the parent.
    void SetRectInParent(const Rect& parentRect, const Rect& rect);

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
};

}  // namespace engine
