/*
 * Stacks the active children of an object from top to bottom inside its padded rectangle.
 * SetLayout first sizes every row, then shares out spare height, then places the rows.
 * PreferredHeight adds up the same kind of sizes without moving anything. Both ask PreferredSizeOf
 * about a child's content, which in turn calls PreferredHeight on a nested group, so heights are
 * gathered recursively down the tree.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    ENGINE_FIELD(t, m_padding);
    ENGINE_FIELD(t, m_spacing);
    ENGINE_FIELD(t, m_childAlignment);
    ENGINE_FIELD(t, m_childControlWidth);
    ENGINE_FIELD(t, m_childControlHeight);
    ENGINE_FIELD(t, m_childForceExpandWidth);
    ENGINE_FIELD(t, m_childForceExpandHeight);
}

void VerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
    m_childControlWidth = width;
    m_childControlHeight = height;
}

void VerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    m_childForceExpandWidth = width;
    m_childForceExpandHeight = height;
}

namespace {

// What a child's content asks for; `fallback` when it has nothing to say.
Vector2 PreferredSizeOf(const GameObject& child, float width, Vector2 fallback) {
    // Stays false when no enabled graphic or group answers, which tells an absent answer from a
    // real one and selects the fallback.
    bool any = false;
    Vector2 size(0, 0);
    for (Graphic* g : child.GetComponents<Graphic>()) {
        if (!g->Enabled())
            continue;
        const Vector2 wanted = g->PreferredSize(width);
        if (wanted.x <= 0 && wanted.y <= 0)
            continue;
        // Several graphics on one child overlap, so the larger width and the larger height win,
        // not the sum.
        size = glm::max(size, wanted);
        any = true;
    }
    if (const auto* group = child.GetComponent<VerticalLayoutGroup>(); group && group->Enabled()) {
        // A nested group reports only a height, so the child's current width stands in as the
        // least width.
        size.y = std::max(size.y, group->PreferredHeight(width));
        size.x = std::max(size.x, fallback.x);
        any = true;
    }
    return any ? size : fallback;
}

// The slot is the vertical room a row takes up in the stack; the height is that of the child
// inside it and may be smaller.
struct Row {
    RectTransform* rect;
    float width, height, slot;
};

std::vector<RectTransform*> LaidOutChildren(const GameObject& go) {
    std::vector<RectTransform*> out;
    for (Transform* child : go.GetTransform()->Children()) {
        GameObject* c = child->GetGameObject();
        // Skipped children take neither room nor spacing.
        if (!c->ActiveSelf() || c->IsDestroyed())
            continue;
        if (auto* rt = c->GetComponent<RectTransform>())
            out.push_back(rt);
    }
    return out;
}

}  // namespace

float VerticalLayoutGroup::PreferredHeight(float width) const {
    const std::vector<RectTransform*> children = LaidOutChildren(*GetGameObject());
    const float innerWidth = width - static_cast<float>(m_padding.left + m_padding.right);
    float total = static_cast<float>(m_padding.top + m_padding.bottom);
    for (size_t i = 0; i < children.size(); ++i) {
        // No parent rectangle is known here, so the child's size delta stands for its current
        // size. Padding 10 and 10, heights 30 and 40 and spacing 5 give 95.
        const Vector2 current = children[i]->SizeDelta();
        total += m_childControlHeight
                     ? PreferredSizeOf(*children[i]->GetGameObject(), innerWidth, current).y
                     : current.y;
        if (i > 0)
            total += m_spacing;
    }
    return total;
}

void VerticalLayoutGroup::SetLayout(const Rect& r) const {
    const std::vector<RectTransform*> children = LaidOutChildren(*GetGameObject());
    if (children.empty())
        return;
    const Rect inner(r.x + m_padding.left, r.y + m_padding.bottom,
                     r.width - static_cast<float>(m_padding.left + m_padding.right),
                     r.height - static_cast<float>(m_padding.top + m_padding.bottom));

    std::vector<Row> rows;
    // The early return for no children matters here: size() - 1 is unsigned and would wrap around.
    float total = m_spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* rt : children) {
        const Vector2 current = rt->RectInParent(r).Size();
        Row row{rt, current.x, current.y, 0};
        // Expanding the width works only while the group controls it. Otherwise the content's
        // width is used, capped at the inner width.
        if (m_childControlWidth)
            row.width =
                m_childForceExpandWidth
                    ? inner.width
                    : std::min(inner.width, PreferredSizeOf(*rt->GetGameObject(), 0, current).x);
        // The width has to be settled first, because the height of wrapped text depends on it.
        if (m_childControlHeight)
            row.height = PreferredSizeOf(*rt->GetGameObject(), row.width, current).y;
        total += row.height;
        rows.push_back(row);
    }
    // Spare room goes to the children's slots only when they are told to expand.
    const float spare = inner.height - total;
    // A negative spare is not shared out: rows keep their height and the stack overflows instead
    // of shrinking.
    const bool share = m_childForceExpandHeight && spare > 0;
    float blockHeight = total;
    for (Row& row : rows) {
        // With inner height 300, no spacing and two rows of 50, the spare 200 makes each slot 150.
        row.slot = row.height + (share ? spare / static_cast<float>(rows.size()) : 0);
        // A controlled child fills its slot; an uncontrolled one keeps its height and is only
        // spread apart.
        if (m_childControlHeight)
            row.height = row.slot;
    }
    if (share)
        blockHeight = inner.height;

    const float alignX = AnchorX(m_childAlignment), alignY = AnchorY(m_childAlignment);
    // The y axis points up, so placing starts at the top edge. A factor of 1 leaves the free room
    // below the block, 0 puts it above; when the stack is too tall, the same factor decides which
    // end sticks out.
    float top = inner.YMax() - (inner.height - blockHeight) * (1 - alignY);
    for (const Row& row : rows) {
        const float childTop = top - (row.slot - row.height) * (1 - alignY);
        const float x = inner.x + (inner.width - row.width) * alignX;
        // The rectangle is given by its lower edge, hence the subtraction of the height.
        row.rect->SetRectInParent(r, Rect(x, childTop - row.height, row.width, row.height));
        top -= row.slot + m_spacing;
    }
}

}  // namespace engine
