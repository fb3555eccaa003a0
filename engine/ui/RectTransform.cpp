/*
 * Places a UI element relative to its parent and reports where it lands on screen. Anchors, pivot
 * and size delta are held here, while the anchored position is the x and y of the Transform's
 * local position. RectMath does the parent-relative arithmetic; the rectangle and hit queries go
 * through CanvasWalker with the current screen size.
 */
#include "engine/ui/RectTransform.h"

#include "engine/input/Input.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectMath.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    ENGINE_FIELD(t, m_anchorMin);
    ENGINE_FIELD(t, m_anchorMax);
    ENGINE_FIELD(t, m_pivot);
    ENGINE_FIELD(t, m_sizeDelta);
}

// Position and size delta stay as they are, so new anchors can move or resize the element.
void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3& p = GetTransform()->LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector3& p = GetTransform()->LocalPosition();
    // Layout groups place their children every frame: an unchanged place is not a move.
    if (p.x == position.x && p.y == position.y)
        return;
    // Depth is carried over, since anchoring concerns only x and y.
    GetTransform()->SetLocalPosition(Vector3(position.x, position.y, p.z));
}

Rect RectTransform::RectInParent(const Rect& parentRect) const {
    return RectMath::AnchoredRect(parentRect, m_anchorMin, m_anchorMax, m_pivot, AnchoredPosition(),
                                  m_sizeDelta);
}

void RectTransform::SetRectInParent(const Rect& parentRect, const Rect& rect) {
    Vector2 position, sizeDelta;
    // The results hold for the current anchors and pivot only; set those before calling this.
    RectMath::FromRect(parentRect, m_anchorMin, m_anchorMax, m_pivot, rect, position, sizeDelta);
    SetAnchoredPosition(position);
    m_sizeDelta = sizeDelta;
}

Rect RectTransform::GetRect() const {
    if (const auto rect = CanvasWalker::ResolveRect(*GetGameObject(), Input::ScreenSize()))
        return *rect;
    // With no resolved parent rectangle the anchors contribute nothing, so sizeDelta alone serves
    // as the size.
    return RectMath::LocalRect(m_sizeDelta, m_pivot);
}

Rect RectTransform::ScreenRect() const {
    const auto element = CanvasWalker::Resolve(*GetGameObject(), Input::ScreenSize());
    if (!element)
        return GetRect();
    const Rect r = element->localRect;
    // All four corners are mapped because rotation can make any of them the extreme one: a 100x100
    // square turned 45 degrees at scale 1 gets a box about 141 wide.
    const Vector2 corners[4] = {
        element->toScreen.Apply(r.Min()), element->toScreen.Apply({r.XMax(), r.y}),
        element->toScreen.Apply(r.Max()), element->toScreen.Apply({r.x, r.YMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const auto element = CanvasWalker::Resolve(*GetGameObject(), Input::ScreenSize());
    // An element that cannot be resolved contains no point.
    return element && element->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
