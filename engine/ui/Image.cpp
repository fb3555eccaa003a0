/*
 * Turns an image element into triangles for the draw list. Populate mixes the final colour, asks
 * DrawRect for the area to cover, then emits either one whole rectangle or the partial shape
 * FillGeometry builds. Without a sprite the same path runs with a null texture and the full 0..1
 * UV range.
 */
#include "engine/ui/Image.h"

#include "engine/scene/FieldCodec.h"
#include "engine/ui/CanvasWalker.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    ENGINE_FIELD(t, m_sprite);
    ENGINE_FIELD(t, m_type);
    ENGINE_FIELD(t, m_fillMethod);
    ENGINE_FIELD(t, m_fillOrigin);
    ENGINE_FIELD(t, m_fillAmount);
    ENGINE_FIELD(t, m_fillClockwise);
    ENGINE_FIELD(t, m_preserveAspect);
    t.Method("SetFillAmount", &Image::SetFillAmount);
}

Rect Image::DrawRect(const Rect& localRect) const {
    if (!m_preserveAspect || !m_sprite)
        return localRect;
    const Vector2 size = m_sprite->PixelSize();
    // Guards the divisions below; an empty sprite or rectangle has no proportions to keep.
    if (size.x <= 0 || size.y <= 0 || localRect.width <= 0 || localRect.height <= 0)
        return localRect;
    // The smaller ratio makes both sides fit: a 200x100 sprite in a 100x100 rectangle at the
    // origin gets scale 0.5, size 100x50 and corner (0, 25).
    const float scale = std::min(localRect.width / size.x, localRect.height / size.y);
    const Vector2 fitted = size * scale;
    const Vector2 corner = localRect.Center() - fitted * 0.5f;
    return {corner.x, corner.y, fitted.x, fitted.y};
}

void Image::Populate(DrawListBuilder& out, const UIElement& element, const Color& tint) const {
    Color color = m_color * tint;
    // Element alpha fades only the opacity; the tint has already multiplied all four channels.
    color.a *= element.alpha;
    const Rect rect = DrawRect(element.localRect);
    const PlaneMap map = PlaneMap::FromAffine(element.toScreen);
    std::shared_ptr<const Image2D> texture = m_sprite ? m_sprite->Texture() : nullptr;
    const Rect uv = m_sprite ? m_sprite->UvRect() : Rect(0, 0, 1, 1);
    if (m_type == ImageType::FILLED)
        // Data may hold any number; the bar never shows more than full or less than empty.
        out.AddTriangles(texture,
                         FillGeometry::Build(rect, m_fillMethod, m_fillOrigin,
                                             Mathf::Clamp01(m_fillAmount), m_fillClockwise, uv),
                         color, map);
    else
        out.AddRect(texture, rect, uv, color, map);
}

Vector2 Image::PreferredSize(float /*width*/) const {
    return m_sprite ? m_sprite->PixelSize() : Vector2(0, 0);
}

}  // namespace engine
