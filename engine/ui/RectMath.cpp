/*
 * Converts between anchor-based placement and plain rectangles, and derives canvas scale and
 * element transforms. The functions keep no state, and vector products here are component-wise, so
 * x and y are solved independently.
 */
#include "engine/ui/RectMath.h"

#include <cmath>

namespace engine {

Rect RectMath::AnchoredRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 anchoredPosition, Vector2 sizeDelta) {
    // With parent (0, 0, 200, 100), anchors (0,0) and (1,1), pivot (0.5,0.5), no offset and
    // sizeDelta (-20,-10), the size is 180x90, the pivot point (100,50) and the corner (10,5).
    const Vector2 lo = parent.PointAt(anchorMin);
    const Vector2 hi = parent.PointAt(anchorMax);
    const Vector2 size = (hi - lo) + sizeDelta;
    const Vector2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
    const Vector2 corner = pivotPoint - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

void RectMath::FromRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        const Rect& rect, Vector2& anchoredPosition, Vector2& sizeDelta) {
    const Vector2 lo = parent.PointAt(anchorMin);
    const Vector2 hi = parent.PointAt(anchorMax);
    sizeDelta = rect.Size() - (hi - lo);
    anchoredPosition = rect.PointAt(pivot) - (lo + (hi - lo) * pivot);
}

float RectMath::ScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    // Ratios blend as powers of two: width doubled and height unchanged give logs 1 and 0, so a
    // match of 0.5 yields 2^0.5, about 1.41.
    const float widthLog = std::log2(screen.x / reference.x);
    const float heightLog = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::Lerp(widthLog, heightLog, matchWidthOrHeight));
}

Affine2D RectMath::ElementToParent(const Rect& rectInParent, Vector2 pivot, float degrees,
                                   Vector2 scale) {
    return Affine2D::TRS(rectInParent.PointAt(pivot), degrees, scale);
}

Rect RectMath::LocalRect(Vector2 size, Vector2 pivot) {
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

}  // namespace engine
