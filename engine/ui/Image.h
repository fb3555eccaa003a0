#pragma once
// A UI image: a coloured rectangle, optionally showing a sprite, either whole (simple) or
// uncovered by a fill amount (filled: progress bars, radial timers).
#include <memory>

#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// How an image covers its rectangle.
enum class ImageType : uint8_t { SIMPLE, FILLED };

/// Image element of a canvas.
class Image : public Graphic {
public:
    /// The sprite shown (none: a plain coloured rectangle).
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    /// Whole or filled.
    ImageType GetImageType() const { return m_type; }
    void SetImageType(ImageType type) { m_type = type; }
    /// Horizontal, vertical or radial fill.
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    /// See FillOrigin: which edge (or, radially, which side) the fill starts from.
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    /// Share uncovered, 0..1 (values outside are clamped).
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }
    /// Direction of a radial fill on screen.
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    /// Keeps the sprite's proportions, centred in the rectangle.
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    /// The part of the element's rectangle the sprite is drawn in (aspect kept if asked).
    Rect DrawRect(const Rect& localRect) const;

    /// Graphic: writes the triangles; PreferredSize: what layout groups ask of it.
    void Populate(DrawListBuilder& out, const UIElement& element, const Color& tint) const override;
    Vector2 PreferredSize(float width) const override;

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<Image>& t);

private:
    std::shared_ptr<Sprite> m_sprite;
    ImageType m_type = ImageType::SIMPLE;
    FillMethod m_fillMethod = FillMethod::HORIZONTAL;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, "SIMPLE", "FILLED");
