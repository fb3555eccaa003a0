/*
 * Measures and draws a string by parsing its markup into spans and passing them to TextLayout.
 * Populate chooses the font size for the element's rectangle, lays the text out and emits it,
 * while PreferredSize answers size queries with the plain font size, without best fit. Each of the
 * two keeps its last result in a mutable cache, separate from the other's.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    ENGINE_FIELD(t, m_text);
    ENGINE_FIELD(t, m_font);
    ENGINE_FIELD(t, m_fontSize);
    ENGINE_FIELD(t, m_fontStyle);
    ENGINE_FIELD(t, m_lineSpacing);
    ENGINE_FIELD(t, m_alignment);
    ENGINE_FIELD(t, m_richText);
    ENGINE_FIELD(t, m_horizontalOverflow);
    ENGINE_FIELD(t, m_verticalOverflow);
    ENGINE_FIELD(t, m_bestFit);
    ENGINE_FIELD(t, m_minSize);
    ENGINE_FIELD(t, m_maxSize);
    t.Method("SetText", &Text::SetText);
}

namespace {
// Decides whether a cached layout may be reused. A field added to TextSettings that affects layout
// must be compared here too, or changing it would leave old results in use.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.pixelsPerUnit == b.pixelsPerUnit &&
           a.color == b.color;
}
}  // namespace

std::shared_ptr<Font> Text::GetFont() const {
    return m_font ? m_font : Font::Default();
}

void Text::SetBestFit(bool bestFit, int minSize, int maxSize) {
    m_bestFit = bestFit;
    m_minSize = minSize;
    m_maxSize = maxSize;
}

TextSettings Text::Settings(float fontSize) const {
    TextSettings s;
    // A negative font size is treated as zero.
    s.fontSize = std::max(fontSize, 0.0f);
    s.lineSpacing = m_lineSpacing;
    s.alignment = m_alignment;
    s.horizontalOverflow = m_horizontalOverflow;
    s.verticalOverflow = m_verticalOverflow;
    s.color = m_color;
    return s;
}

int Text::FontSizeFor(Vector2 rectSize) const {
    if (!m_bestFit)
        return m_fontSize;
    const Font& font = *GetFont();
    const auto spans = RichText::Parse(m_text, m_richText, m_fontStyle);
    const bool wrap = m_horizontalOverflow == HorizontalWrapMode::WRAP;
    auto fits = [&](int size) {
        // TextLayout reads a wrap width of 0 as no wrapping, so a rectangle without width is given
        // a tiny positive one to keep it wrapping.
        const Vector2 need = TextLayout::Measure(font, spans, Settings(float(size)),
                                                 wrap ? std::max(rectSize.x, 1e-3f) : 0);
        // The small tolerance keeps rounding from rejecting a text that fits exactly.
        return need.y <= rectSize.y + 1e-3f && need.x <= rectSize.x + 1e-3f;
    };
    // The largest size that fits; the smallest allowed when none does.
    int lo = std::min(m_minSize, m_maxSize), hi = std::max(m_minSize, m_maxSize), best = lo;
    // Binary search, which assumes that a size above one that fails fails too. With bounds 10 and
    // 40 and 30 as the largest fit, it tries 25, 33, 29, 31 and 30.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

Vector2 Text::PreferredSize(float width) const {
    // Zero means unwrapped, both for overflowing text and for negative widths.
    const float wrapWidth =
        std::max(m_horizontalOverflow == HorizontalWrapMode::WRAP ? width : 0.0f, 0.0f);
    std::shared_ptr<Font> font = GetFont();
    const TextSettings settings = Settings(float(m_fontSize));
    // Holds one measurement, so asking for two different widths in turn measures each time.
    MeasureCache& c = m_measure;
    if (c.valid && c.text == m_text && SameSettings(c.settings, settings) &&
        c.wrapWidth == wrapWidth && c.richText == m_richText && c.style == m_fontStyle &&
        c.font == font)
        return c.size;
    c.size = TextLayout::Measure(*font, RichText::Parse(m_text, m_richText, m_fontStyle), settings,
                                 wrapWidth);
    c.text = m_text;
    c.settings = settings;
    c.wrapWidth = wrapWidth;
    c.richText = m_richText;
    c.style = m_fontStyle;
    // Moved only now, because the measurement above still reads through this pointer.
    c.font = std::move(font);
    c.valid = true;
    return c.size;
}

float Text::PreferredWidth() const {
    // A width of 0 turns wrapping off even in WRAP mode.
    return PreferredSize(0).x;
}

float Text::PreferredHeight() const {
    const auto* rt = GetGameObject()->GetComponent<RectTransform>();
    // Without a RectTransform the height is that of the unwrapped text.
    return PreferredSize(rt ? rt->GetRect().width : 0).y;
}

void Text::Populate(DrawListBuilder& out, const UIElement& element, const Color& tint) const {
    if (m_text.empty())
        return;
    std::shared_ptr<Font> font = GetFont();
    const Rect rect = element.localRect;
    TextSettings settings = Settings(float(FontSizeFor(rect.Size())));
    // Part of the comparison below because glyphs are rasterised for this scale; a change of scale
    // rebuilds the layout.
    settings.pixelsPerUnit = element.PixelsPerUnit();
    // The tint is baked into the quads, so changing it causes a rebuild; alpha is applied on
    // output and does not.
    settings.color = m_color * tint;
    Cache& c = m_cache;
    if (!c.valid || c.text != m_text || !SameSettings(c.settings, settings) || !(c.rect == rect) ||
        c.atlas != font->Atlas().get() || c.font != font) {
        c.result = TextLayout::Build(*font, RichText::Parse(m_text, m_richText, m_fontStyle),
                                     settings, rect);
        c.text = m_text;
        c.settings = settings;
        c.rect = rect;
        // Read after Build, since adding glyphs can replace the atlas and the earlier pointer
        // would force another rebuild on the next call.
        c.atlas = font->Atlas().get();
        c.font = font;
        c.valid = true;
    }
    // The quads are in the element's own space and mapped to the screen here, so moving the
    // element alone reuses the layout.
    out.AddText(c.result, element.alpha, PlaneMap::FromAffine(element.toScreen));
}

}  // namespace engine
