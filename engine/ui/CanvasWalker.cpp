#include "engine/ui/CanvasWalker.h"

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

void ApplyGroups(const GameObject& go, UIElement& e) {
    go.ForEachComponent<CanvasGroup>([&e](const CanvasGroup* group) {
        if (!group->Enabled())
            return;
        if (group->IgnoreParentGroups()) {
            e.alpha = group->Alpha();
            e.interactable = group->Interactable();
            e.blocksRaycasts = group->BlocksRaycasts();
        } else {
            e.alpha *= group->Alpha();
            e.interactable = e.interactable && group->Interactable();
            e.blocksRaycasts = e.blocksRaycasts && group->BlocksRaycasts();
        }
    });
}

// Rotation of a transform about the screen normal, degrees anticlockwise.
float ScreenAngle(const Quaternion& q) {
    if (q == Quaternion(1.0f, 0.0f, 0.0f, 0.0f))
        return 0.0f;  // most elements are not turned (and this is exactly what the sum gives)
    const Vector3 x = Quat::Rotate(q, Vec::Right);
    return std::atan2(x.y, x.x) * Mathf::Rad2Deg;
}

void ArrangeChildren(const UIElement& e) {
    if (const auto* group = e.object->GetComponent<VerticalLayoutGroup>();
        group && group->Enabled())
        group->SetLayout(e.localRect);
}

void WalkBelow(const UIElement& parent, const CanvasWalker::Visitor& visit) {
    ArrangeChildren(parent);
    for (Transform* t : parent.object->GetTransform()->Children()) {
        GameObject* child = t->GetGameObject();
        if (!child->ActiveSelf() || child->IsDestroyed())
            continue;
        const UIElement e = CanvasWalker::ChildElement(parent, *child);
        visit(e);
        WalkBelow(e, visit);
    }
}

}  // namespace

bool UIElement::ContainsScreenPoint(Vector2 screenPoint) const {
    if (std::abs(toScreen.Determinant()) < 1e-12f)
        return false;  // scaled to nothing
    return localRect.Contains(toScreen.Inverse().Apply(screenPoint));
}

UIElement CanvasWalker::RootElement(const Canvas& canvas, Vector2 screenSize) {
    UIElement e;
    e.object = canvas.GetGameObject();
    const float scale = canvas.ScaleFactor(screenSize);
    e.toScreen = Affine2D::TRS({0, 0}, 0, {scale, scale});
    e.localRect = canvas.CanvasRect(screenSize);
    ApplyGroups(*e.object, e);
    return e;
}

UIElement CanvasWalker::ChildElement(const UIElement& parent, GameObject& child) {
    UIElement e;
    e.object = &child;
    e.alpha = parent.alpha;
    e.interactable = parent.interactable;
    e.blocksRaycasts = parent.blocksRaycasts;
    const Transform& t = *child.GetTransform();
    const auto* rt = child.GetComponent<RectTransform>();
    const Vector3& p = t.LocalPosition();
    // Without a RectTransform the object fills its parent, moved by its local position.
    const Rect inParent = rt ? rt->RectInParent(parent.localRect)
                             : RectMath::AnchoredRect(parent.localRect, {0, 0}, {1, 1},
                                                      {0.5f, 0.5f}, {p.x, p.y}, {0, 0});
    const Vector2 pivot = rt ? rt->Pivot() : Vector2(0.5f, 0.5f);
    const Vector3& s = t.LocalScale();
    e.toScreen = parent.toScreen * RectMath::ElementToParent(
                                       inParent, pivot, ScreenAngle(t.LocalRotation()), {s.x, s.y});
    e.localRect = RectMath::LocalRect(inParent.Size(), pivot);
    ApplyGroups(child, e);
    return e;
}

void CanvasWalker::Walk(const Canvas& canvas, Vector2 screenSize, const Visitor& visit) {
    GameObject* root = canvas.GetGameObject();
    if (!root->ActiveInHierarchy())
        return;
    const UIElement e = RootElement(canvas, screenSize);
    visit(e);
    WalkBelow(e, visit);
}

std::optional<UIElement> CanvasWalker::Resolve(GameObject& object, Vector2 screenSize) {
    // One walk up to the root: the objects on the way, and the outermost enabled canvas among
    // them. Most chains are short; a deep one spills into a vector.
    constexpr size_t SHORT_CHAIN = 24;
    GameObject* shortChain[SHORT_CHAIN];
    std::vector<GameObject*> longChain;
    size_t count = 0;
    const Canvas* canvas = nullptr;
    size_t canvasAt = 0;
    for (Transform* t = object.GetTransform(); t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        if (count < SHORT_CHAIN) {
            shortChain[count] = go;
        } else {
            if (count == SHORT_CHAIN)
                longChain.assign(shortChain, shortChain + SHORT_CHAIN);
            longChain.push_back(go);
        }
        if (const auto* c = go->GetComponent<Canvas>(); c && c->Enabled()) {
            canvas = c;
            canvasAt = count;
        }
        ++count;
    }
    if (!canvas)
        return std::nullopt;
    GameObject* const* chain = count <= SHORT_CHAIN ? shortChain : longChain.data();
    // From the canvas down to the object, its children laid out before each step.
    UIElement e = RootElement(*canvas, screenSize);
    for (size_t i = canvasAt; i-- > 0;) {
        ArrangeChildren(e);
        e = ChildElement(e, *chain[i]);
    }
    return e;
}

}  // namespace engine
