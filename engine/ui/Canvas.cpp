/*
 * Keeps the list of enabled canvases, picks the outermost ones in draw order and turns a canvas
 * into triangles. BuildDrawList lets CanvasWalker lay out the tree using the scale computed here,
 * and the graphics of each visible element add to one shared list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMath.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

namespace {
// Enabled canvases in the order they were enabled (ties of sorting order keep it).
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    ENGINE_FIELD(t, m_scaleMode);
    ENGINE_FIELD(t, m_referenceResolution);
    ENGINE_FIELD(t, m_matchWidthOrHeight);
    ENGINE_FIELD(t, m_scaleFactor);
    ENGINE_FIELD(t, m_sortingOrder);
}

void Canvas::OnEnable() {
    // Objects destroyed wholesale (a scene reset) leave missing references: drop them here.
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<Canvas>& c) { return !c; }), r.end());
    r.emplace_back(this);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [this](const Ref<Canvas>& c) { return !c || c.Get() == this; }),
            r.end());
}

// With reference 1080x1920 and match 0, a 1920x1080 screen blends to about 1.78, a canvas only
// some 608 units high. The cap 1080 / (0.75 * 1920) = 0.75 is smaller and wins, giving 2560 by
// 1440 units.
float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (m_scaleMode == CanvasScaleMode::CONSTANT_PIXEL_SIZE)
        return m_scaleFactor > 0 ? m_scaleFactor : 1.0f;
    const float blended =
        RectMath::ScaleFactor(screenSize, m_referenceResolution, m_matchWidthOrHeight);
    // Compares the two shapes by cross-multiplying, with no division; the height checks also keep
    // the divisor of the cap above zero.
    const bool wider =
        m_referenceResolution.y > 0 && screenSize.y > 0 &&
        screenSize.x * m_referenceResolution.y > m_referenceResolution.x * screenSize.y;
    if (!wider)
        return blended;
    return std::min(blended, screenSize.y / (MIN_HEIGHT_SHARE * m_referenceResolution.y));
}

Rect Canvas::CanvasRect(Vector2 screenSize) const {
    const float scale = ScaleFactor(screenSize);
    return {0, 0, screenSize.x / scale, screenSize.y / scale};
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : Registry()) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled())
            continue;
        bool nested = false;
        // Only an enabled canvas above counts, at any depth: with the outer one disabled, the
        // inner becomes a root itself.
        for (Transform* t = c->GetTransform()->Parent(); t && !nested; t = t->Parent())
            if (const auto* outer = t->GetGameObject()->GetComponent<Canvas>();
                outer && outer->Enabled())
                nested = true;
        if (!nested)
            roots.push_back(c);
    }
    // The sort must be stable, as equal orders keep the registry's order of enabling.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->m_sortingOrder < b->m_sortingOrder;
    });
    return roots;
}

DrawList2D Canvas::BuildDrawList(Vector2 screenSize) const {
    DrawList2D list;
    list.space = DrawList2D::Space::Screen;
    list.sortOrder = m_sortingOrder;
    DrawListBuilder builder(list);
    CanvasWalker::Walk(*this, screenSize, [&](const UIElement& e) {
        // Skips this element alone: the walk still reaches its children, where a CanvasGroup that
        // ignores parent groups can raise alpha above zero again.
        if (e.alpha <= 0)
            return;
        for (Graphic* g : e.object->GetComponents<Graphic>())
            if (g->IsActiveAndEnabled())
                g->Populate(builder, e, g->CurrentTint());
    });
    return list;
}

}  // namespace engine
