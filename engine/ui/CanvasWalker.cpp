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

void ArrangeChildren(const GameObject& object, const Rect& localRect) {
    if (const auto* group = object.GetComponent<VerticalLayoutGroup>(); group && group->Enabled())
        group->SetLayout(localRect);
}

void ArrangeChildren(const UIElement& e) {
    ArrangeChildren(*e.object, e.localRect);
}

// A child's rectangle within its parent's, by its RectTransform (filling the parent, moved by
// its local position, without one); its pivot comes back through `pivot`.
Rect PlaceInParent(const Rect& parentRect, const GameObject& child, Vector2& pivot) {
    const auto* rt = child.GetComponent<RectTransform>();
    pivot = rt ? rt->Pivot() : Vector2(0.5f, 0.5f);
    if (rt)
        return rt->RectInParent(parentRect);
    const Vector3& p = child.GetTransform()->LocalPosition();
    return RectMath::AnchoredRect(parentRect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {p.x, p.y}, {0, 0});
}

// The objects from `object` up to the root, and the outermost enabled canvas among them. Most
// chains are short; a deep one spills into a vector.
struct Chain {
    static constexpr size_t SHORT_CHAIN = 24;
    GameObject* shortChain[SHORT_CHAIN];
    std::vector<GameObject*> longChain;
    size_t count = 0;
    const Canvas* canvas = nullptr;
    size_t canvasAt = 0;

    explicit Chain(GameObject& object) {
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
    }
    /// The i-th object up from the start (0 is the object itself).
    GameObject* operator[](size_t i) const {
        return count <= SHORT_CHAIN ? shortChain[i] : longChain[i];
    }
};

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
    Vector2 pivot;
    const Rect inParent = PlaceInParent(parent.localRect, child, pivot);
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
    const Chain chain(object);
    if (!chain.canvas)
        return std::nullopt;
    // From the canvas down to the object, its children laid out before each step.
    UIElement e = RootElement(*chain.canvas, screenSize);
    for (size_t i = chain.canvasAt; i-- > 0;) {
        ArrangeChildren(e);
        e = ChildElement(e, *chain[i]);
    }
    return e;
}

std::optional<Rect> CanvasWalker::ResolveRect(GameObject& object, Vector2 screenSize) {
    const Chain chain(object);
    if (!chain.canvas)
        return std::nullopt;
    // The same steps as Resolve, rectangles only: no screen map, no canvas groups.
    const GameObject* parent = chain.canvas->GetGameObject();
    Rect rect = chain.canvas->CanvasRect(screenSize);
    for (size_t i = chain.canvasAt; i-- > 0;) {
        ArrangeChildren(*parent, rect);
        Vector2 pivot;
        const Rect inParent = PlaceInParent(rect, *chain[i], pivot);
        rect = RectMath::LocalRect(inParent.Size(), pivot);
        parent = chain[i];
    }
    return rect;
}

}  // namespace engine
