#pragma once
// The arithmetic of UI placement: where an element's rectangle lies in its parent from anchors,
// pivot, anchored position and size delta, and how much a canvas scales its reference layout
// on a real screen.
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Pure placement functions shared by RectTransform, Canvas and the layout groups.
class RectMath {
public:
    /// The element's rectangle in its parent's space. The anchors pick two points of the parent
    /// rectangle (normalised); the element's size is their distance plus sizeDelta; its pivot
    /// (normalised in the element) sits at the anchors' pivot-weighted point plus the anchored
    /// position.
    static Rect AnchoredRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
    /// The anchored position and size delta that put the element at `rect` in its parent
    /// (the inverse of AnchoredRect for the same anchors and pivot).
    static void FromRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         const Rect& rect, Vector2& anchoredPosition, Vector2& sizeDelta);
    /// Scale of a canvas laid out for `reference` shown on `screen` (pixels): the width ratio
    /// and the height ratio blended logarithmically, 0 = match width, 1 = match height, so a
    /// blend of 0.5 treats a screen twice as wide and half as high as the reference like it.
    static float ScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);
    /// The map from an element's own space (origin at its pivot) to its parent's space: the
    /// pivot's place in the parent, then the element's rotation (degrees, anticlockwise) and
    /// scale about the pivot.
    static Affine2D ElementToParent(const Rect& rectInParent, Vector2 pivot, float degrees,
                                    Vector2 scale);
    /// The element's rectangle in its own space (origin at the pivot).
    static Rect LocalRect(Vector2 size, Vector2 pivot);
};

}  // namespace engine
