#pragma once
// A screen-space overlay: its objects are laid out in canvas units for a reference resolution
// and scaled to the real screen, drawn over the 3D scene in ascending sorting order. A canvas
// under another canvas is just an element of the outer one.
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Rect.h"

namespace engine {

/// How a canvas maps canvas units to pixels.
enum class CanvasScaleMode : uint8_t {
    CONSTANT_PIXEL_SIZE,    ///< one unit is m_scaleFactor pixels
    SCALE_WITH_SCREEN_SIZE  ///< the reference resolution is stretched to the screen
};

/// Root of a UI hierarchy.
class Canvas : public Component {
public:
    /// Lifecycle hooks: join and leave the list the UI system draws from.
    void OnEnable();
    void OnDisable();

    /// Pixels per canvas unit on a screen of that size. A screen wider than the reference
    /// resolution's shape (a tablet, a landscape window) keeps at least MIN_HEIGHT_SHARE of
    /// the reference height, whatever the blend asks: anchors spread the layout over the extra
    /// width instead of squeezing it into a canvas so short that panels overlap, and controls
    /// stay large enough for a finger. (Near the reference shape the blend rules.)
    float ScaleFactor(Vector2 screenSize) const;
    /// Least share of the reference height a wider screen's canvas has.
    static constexpr float MIN_HEIGHT_SHARE = 0.75f;
    /// The whole screen in canvas units (origin bottom-left).
    Rect CanvasRect(Vector2 screenSize) const;
    /// Draw order among canvases: higher draws later, on top.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    /// The reference resolution (pixels) the layout was made for.
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    /// 0: scale with the width, 1: with the height, between: blended.
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }
    /// Scaling from the reference resolution, or a constant factor (pixels per unit).
    void SetScaleMode(CanvasScaleMode mode) { m_scaleMode = mode; }
    void SetConstantScaleFactor(float factor) { m_scaleFactor = factor; }

    /// Enabled canvases not nested in another canvas, in draw order (sorting order, then the
    /// order they were enabled in).
    static std::vector<Canvas*> RootCanvases();
    /// The triangles of this canvas for a screen of that size (screen pixels, origin bottom-left).
    DrawList2D BuildDrawList(Vector2 screenSize) const;

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<Canvas>& t);

private:
    CanvasScaleMode m_scaleMode = CanvasScaleMode::SCALE_WITH_SCREEN_SIZE;
    Vector2 m_referenceResolution{1080, 1920};
    float m_matchWidthOrHeight = 0;
    float m_scaleFactor = 1;
    int m_sortingOrder = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaleMode, "CONSTANT_PIXEL_SIZE", "SCALE_WITH_SCREEN_SIZE");
