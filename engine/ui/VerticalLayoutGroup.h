#pragma once
// Stacks the active children of a UI element from top to bottom (a ranking table's rows):
// padding inside the element, spacing between children, the block aligned by childAlignment.
// With control child size on, the group sets the children's width (to the inner width) and/or
// height (to what their text or image wants); force expand shares out the spare room.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Vertical stacking of child elements.
class VerticalLayoutGroup : public Component {
public:
    /// Places the children in the element's rectangle (its own space, canvas units).
    void SetLayout(const Rect& localRect) const;
    /// Height the children need stacked (with padding and spacing), canvas units.
    float PreferredHeight(float width) const;

    /// Inner margins, canvas units.
    RectOffset& Padding() { return m_padding; }
    /// Room between two children, canvas units.
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    /// Where the stack sits when it is smaller than the room, and where narrower children sit.
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }
    /// Whether the group sets the children's width and height.
    void SetChildControlSize(bool width, bool height);
    /// Whether controlled children share out the spare width and height.
    void SetChildForceExpand(bool width, bool height);

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);

private:
    RectOffset m_padding;
    float m_spacing = 0;
    TextAnchor m_childAlignment = TextAnchor::UPPER_LEFT;
    bool m_childControlWidth = true;
    bool m_childControlHeight = false;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = false;
};

}  // namespace engine
