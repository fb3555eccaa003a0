#pragma once
// Base of the UI components that draw (Text, Image): a colour, whether presses stop on it,
// and the tint a button or toggle on top of it gives it while pressed or disabled.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/DrawListBuilder.h"

namespace engine {

struct UIElement;
class Selectable;

/// Something drawn on a canvas.
class Graphic : public Component {
public:
    /// The colour (multiplies the sprite or the glyphs).
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    /// When true, the graphic's rectangle catches presses (even where it is transparent).
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    /// Writes the graphic's triangles for its element; `tint` multiplies the colour.
    virtual void Populate(DrawListBuilder& out, const UIElement& element,
                          const Color& tint) const = 0;
    /// Size the content wants at the given width (0: unconstrained), canvas units; zero when
    /// it has no preference.
    virtual Vector2 PreferredSize(float width) const = 0;
    /// The colour multiplier of the control that drives this graphic (white when none).
    Color CurrentTint() const;

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    Color m_color{1, 1, 1, 1};
    bool m_raycastTarget = true;

private:
    friend class Selectable;
    Ref<Selectable> m_tintSource;
};

/// Component-wise product of two colours.
inline Color operator*(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

}  // namespace engine
