#pragma once
// A UI text: a string with optional markup (<b>, <i>, <color=#rrggbb>) laid out in the
// element's rectangle with a font size, alignment, line spacing and wrapping. Best fit shrinks
// or grows the size between two bounds until the text fits (long player names on a fixed label).
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

/// Text element of a canvas.
class Text : public Graphic {
public:
    /// The string shown, markup included.
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    /// The font (the game's font unless set).
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> font) { m_font = std::move(font); }
    /// Em size, canvas units.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    /// Style of text outside tags.
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    /// Where the block sits in the rectangle and how its lines line up.
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    /// Multiple of the font's line height between baselines.
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    /// Whether markup tags are interpreted (otherwise shown as typed).
    bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool rich) { m_richText = rich; }
    /// Wrapping of long lines, and whether lines below the rectangle are dropped.
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }
    /// Best fit between minSize and maxSize (canvas units).
    void SetBestFit(bool bestFit, int minSize, int maxSize);

    /// Width of the longest line without wrapping, canvas units.
    float PreferredWidth() const;
    /// Height of the text wrapped to the element's current width, canvas units.
    float PreferredHeight() const;
    /// The font size used for a rectangle of that size (best fit applied).
    int FontSizeFor(Vector2 rectSize) const;

    /// Graphic: writes the triangles; PreferredSize: what layout groups ask of it.
    void Populate(DrawListBuilder& out, const UIElement& element, const Color& tint) const override;
    Vector2 PreferredSize(float width) const override;

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<Text>& t);

private:
    TextSettings Settings(float fontSize) const;

    std::string m_text;
    std::shared_ptr<Font> m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::NORMAL;
    float m_lineSpacing = 1;
    TextAnchor m_alignment = TextAnchor::UPPER_LEFT;
    bool m_richText = true;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::WRAP;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::TRUNCATE;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;

    // The last layout, reused while nothing it depends on changed.
    struct Cache {
        std::string text;
        TextSettings settings;
        Rect rect;
        const Image2D* atlas = nullptr;
        std::shared_ptr<Font> font;  // held, so a new font can never reuse its address
        TextLayoutResult result;
        bool valid = false;
    };
    mutable Cache m_cache;
    // The last measurement (labels sized to their text ask every frame).
    struct MeasureCache {
        std::string text;
        TextSettings settings;
        float wrapWidth = 0.0f;
        bool richText = true;
        FontStyle style = FontStyle::NORMAL;
        std::shared_ptr<Font> font;
        Vector2 size{0.0f};
        bool valid = false;
    };
    mutable MeasureCache m_measure;
};

}  // namespace engine
