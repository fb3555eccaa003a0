#pragma once
// Lines, wrapping, alignment and glyph quads of a styled text inside a rectangle. Shared by UI
// texts (layout units: canvas units) and 3D texts (layout units: world units).
#include <memory>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// How a text is laid out.
struct TextSettings {
    float fontSize = 14;    ///< em size, layout units
    float lineSpacing = 1;  ///< multiple of the font's line height
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::WRAP;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::TRUNCATE;
    float pixelsPerUnit = 1;  ///< screen pixels per layout unit: picks the glyph raster size
    Color color;              ///< colour of text no tag colours
};

/// One glyph to draw: a quad in layout units (y up) and its place in the atlas.
struct GlyphQuad {
    Vector2 min, max;      ///< lower-left and upper-right corners
    Vector2 uvMin, uvMax;  ///< atlas coordinates of the upper-left and lower-right texels
    Color color;
    float slant = 0;  ///< the top edge is shifted right by this much (faked italic)
};

/// A laid-out text.
struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::shared_ptr<const Image2D> atlas;  ///< the texture of every quad
    Vector2 size{0, 0};                    ///< widest line and total height, layout units
    int lineCount = 0;                     ///< lines shown
};

/// Layout of styled text.
class TextLayout {
public:
    /// Lays the spans out in the rectangle (layout units, y up) and rasterises their glyphs.
    static TextLayoutResult Build(Font& font, const std::vector<RichSpan>& spans,
                                  const TextSettings& settings, const Rect& rect);
    /// Size the text needs: with wrapWidth > 0 lines break at that width, otherwise only at
    /// line breaks. An empty text is one empty line high.
    static Vector2 Measure(const Font& font, const std::vector<RichSpan>& spans,
                           const TextSettings& settings, float wrapWidth = 0);
};

}  // namespace engine
