/*
 * Checks how styled spans become measured and placed lines of glyphs, using the default font.
 * Expected sizes are computed from that font's own metrics instead of fixed numbers. Measure gives
 * the size of the text block, and Build lays the same spans into a rectangle and returns glyph
 * quads, so several tests run both and need them to agree on line breaks and extent. The rest
 * covers alignment, truncation and what a quad carries for drawing.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// Starts from an inverted box so that the first quad sets both corners; without quads the result
// stays inverted. Slant is not counted, only the upright corners.
Rect QuadBounds(const TextLayoutResult& r) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (const GlyphQuad& q : r.quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    return Rect::MinMax(lo, hi);
}

TextSettings Settings(float size, TextAnchor alignment = TextAnchor::UPPER_LEFT) {
    TextSettings s;
    s.fontSize = size;
    s.alignment = alignment;
    return s;
}

}  // namespace

TEST(TextLayout, MeasuresLinesAndLineSpacing) {
    Font& font = *Font::Default();
    const float size = 20;
    // Font metrics are fractions of the em, so they are multiplied by the size. The first line
    // takes ascent minus descent, and a further line adds the line height.
    const float firstLine = (font.Ascent() - font.Descent()) * size;
    const float lineHeight = font.LineHeight() * size;

    const Vector2 one =
        TextLayout::Measure(font, RichText::Parse("Level 12", true), Settings(size));
    EXPECT_NEAR(one.x, font.MeasureWidth(U"Level 12", FontStyle::NORMAL, size), 1e-3f);
    EXPECT_NEAR(one.y, firstLine, 1e-3f);

    // Trailing spaces do not widen a line; a line break adds one line height.
    const Vector2 two =
        TextLayout::Measure(font, RichText::Parse("Level  \n12", true), Settings(size));
    EXPECT_NEAR(two.x, font.MeasureWidth(U"Level", FontStyle::NORMAL, size), 1e-3f);
    EXPECT_NEAR(two.y, firstLine + lineHeight, 1e-3f);

    TextSettings spaced = Settings(size);
    // Spacing stretches the steps between lines, not the first line: three lines have two steps of
    // 2 line heights, hence 4.
    spaced.lineSpacing = 2;
    EXPECT_NEAR(TextLayout::Measure(font, RichText::Parse("a\nb\nc", true), spaced).y,
                firstLine + 4 * lineHeight, 1e-3f);

    // Tags take no room; bold is wider than plain.
    const float plain =
        TextLayout::Measure(font, RichText::Parse("Winner", true), Settings(size)).x;
    EXPECT_NEAR(TextLayout::Measure(font, RichText::Parse("<color=red>Winner</color>", true),
                                    Settings(size))
                    .x,
                plain, 1e-3f);
    EXPECT_GT(TextLayout::Measure(font, RichText::Parse("<b>Winner</b>", true), Settings(size)).x,
              plain);
    // Empty text is one line high, so an empty row keeps its place in a list.
    EXPECT_NEAR(TextLayout::Measure(font, {}, Settings(size)).y, firstLine, 1e-3f);
}

TEST(TextLayout, WrapsAtSpacesIdeographsAndInsideOverlongWords) {
    Font& font = *Font::Default();
    const float size = 20;
    const float word = font.MeasureWidth(U"bbbb", FontStyle::NORMAL, size);
    const float lineHeight = font.LineHeight() * size;
    const float firstLine = (font.Ascent() - font.Descent()) * size;
    struct Case {
        const char* name;
        const char* text;
        float width;
        int lines;
    };
    // Widths are multiples of a measured word, so they follow the font. At 2.4 words, two words
    // and their space fit but a third does not. At 1.1 words, four of the twelve letters fit,
    // giving 3 lines. Ideographs are about one em wide, so 3.5 em holds three of the nine.
    const Case cases[] = {
        {"three words, two per line", "bbbb bbbb bbbb", word * 2.4f, 2},
        {"one word per line", "bbbb bbbb bbbb", word * 1.2f, 3},
        {"a word longer than the line is cut", "bbbbbbbbbbbb", word * 1.1f, 3},
        {"ideographs wrap without spaces", "长颈鹿长颈鹿长颈鹿", size * 3.5f, 3},
        {"wide enough: one line", "bbbb bbbb", word * 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto spans = RichText::Parse(c.text, true);
        const Vector2 measured = TextLayout::Measure(font, spans, Settings(size), c.width);
        EXPECT_NEAR(measured.y, firstLine + lineHeight * (c.lines - 1), 1e-2f);
        EXPECT_LE(measured.x, c.width + 1e-3f);
        // The rectangle is far taller than three lines, so truncation cannot hide a wrong line
        // count.
        const auto laid = TextLayout::Build(font, spans, Settings(size), Rect(0, 0, c.width, 1000));
        EXPECT_EQ(laid.lineCount, c.lines);
        EXPECT_LE(QuadBounds(laid).XMax(), c.width + 2);  // glyph ink may pass the pen by a pixel
    }
}

TEST(TextLayout, AlignsTheBlockInItsRectangle) {
    Font& font = *Font::Default();
    const Rect rect(100, 200, 400, 300);
    const auto spans = RichText::Parse("HH", true);
    const Vector2 size = TextLayout::Measure(font, spans, Settings(30));
    // Walks the nine anchors by their numeric values, so it relies on the enum running from 0 to
    // 8.
    for (int a = 0; a < 9; ++a) {
        const auto anchor = static_cast<TextAnchor>(a);
        SCOPED_TRACE(a);
        const Rect ink = QuadBounds(TextLayout::Build(font, spans, Settings(30, anchor), rect));
        // The ink of "HH" spans nearly its measured width and sits above the baseline.
        const float expectedLeft = rect.x + (rect.width - size.x) * AnchorX(anchor);
        // AnchorY is 0 at the bottom and 1 at the top, and shares out the spare height below the
        // block. At the top the block's upper edge is 200 + 300 = 500; at the bottom it is 200
        // plus the block's height.
        const float blockTop = rect.y + size.y + (rect.height - size.y) * AnchorY(anchor);
        const float baseline = blockTop - font.Ascent() * 30;
        // The slack of 4 covers the side bearings, the gaps between a glyph's ink and its advance
        // width.
        EXPECT_NEAR(ink.x, expectedLeft, 4);
        EXPECT_NEAR(ink.XMax(), expectedLeft + size.x, 4);
        EXPECT_NEAR(ink.y, baseline, 1);
        EXPECT_GT(ink.YMax(), baseline + 18);
    }
}

TEST(TextLayout, TruncatesLinesBelowTheRectangle) {
    Font& font = *Font::Default();
    const auto spans = RichText::Parse("1\n2\n3\n4\n5", true);
    const float size = 20;
    // A second line needs one more line height and a third needs two; with room for one and a
    // half, exactly two fit.
    const float room = (font.Ascent() - font.Descent()) * size + font.LineHeight() * size * 1.5f;
    TextSettings s = Settings(size);
    EXPECT_EQ(TextLayout::Build(font, spans, s, Rect(0, 0, 100, room)).lineCount, 2);
    // Even a rectangle too low for one line shows the first one.
    EXPECT_EQ(TextLayout::Build(font, spans, s, Rect(0, 0, 100, 1)).lineCount, 1);
    // Overflow lifts the height limit, so the same low rectangle now gets all five lines.
    s.verticalOverflow = VerticalWrapMode::OVERFLOW;
    EXPECT_EQ(TextLayout::Build(font, spans, s, Rect(0, 0, 100, room)).lineCount, 5);
}

TEST(TextLayout, QuadsCarryColourStyleAndAtlasPlace) {
    Font& font = *Font::Default();
    TextSettings s = Settings(24);
    s.color = Color(1, 1, 1, 0.5f);
    s.pixelsPerUnit = 2;  // a canvas scaled up twice: glyphs are drawn at 48 px
    const auto laid = TextLayout::Build(
        font, RichText::Parse("a<color=#ff0000>b</color><i>长</i>", true), s, Rect(0, 0, 500, 100));
    // One quad per visible character: the tags produce none.
    ASSERT_EQ(laid.quads.size(), 3u);
    ASSERT_TRUE(laid.atlas);
    EXPECT_EQ(laid.quads[0].color, Color(1, 1, 1, 0.5f));
    // The tag replaces the red, green and blue of the base colour, but the base alpha still
    // applies: 1 × 0.5 = 0.5. Fading a text therefore fades its coloured parts too.
    EXPECT_EQ(laid.quads[1].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(laid.quads[0].slant, 0);
    EXPECT_GT(laid.quads[2].slant, 0);  // the CJK face has no italic: slanted
    for (const GlyphQuad& q : laid.quads) {
        EXPECT_GE(q.uvMin.x, 0);
        EXPECT_LE(q.uvMax.x, 1);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
        // Quads are in layout units: the em is 24 whatever the raster size.
        EXPECT_LT(q.max.y - q.min.y, 24 * 1.2f);
        // The limits are 9.6 and 28.8 units. An ideograph fills most of its em, so a quad left in
        // 48 px raster units would break the upper one.
        EXPECT_GT(q.max.y - q.min.y, 24 * 0.4f);
    }
}
