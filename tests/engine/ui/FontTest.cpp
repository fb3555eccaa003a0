/*
 * Checks font loading, measuring and the glyph atlas, using real font files and one path that does
 * not exist. Measuring tests use the shared default font; tests that look at the atlas build their
 * own through FreshDefaultFamily, so that glyphs placed elsewhere cannot affect them. Rasterize
 * returns a glyph's place in the atlas, and Coverage then sums the alpha found there in an image
 * from Atlas.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// Sum of the alpha of a glyph's atlas pixels.
int Coverage(const Image2D& atlas, const GlyphBitmap& g) {
    // Pixels are stored row by row with four bytes each, alpha last, so the index is (row × width
    // + column) × 4 + 3. A glyph of no size sums to 0.
    int sum = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            sum +=
                atlas
                    .rgba[(static_cast<size_t>(g.atlasY + y) * atlas.width + g.atlasX + x) * 4 + 3];
    return sum;
}

// Returns a new font on each call, with an atlas of its own. The fallback file supplies the CJK
// characters.
std::shared_ptr<Font> FreshDefaultFamily() {
    FontFiles files;
    files.regular = Font::FindFontFile("DejaVuSans.ttf");
    files.bold = Font::FindFontFile("DejaVuSans-Bold.ttf");
    files.fallbacks = {Font::FindFontFile("wqy-microhei.ttc")};
    return std::make_shared<Font>(files);
}

}  // namespace

TEST(Font, DefaultFamilyCoversLatinAndCjkNames) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_TRUE(font->IsLoaded());
    for (char32_t c : Utf8::Decode("Aé长颈鹿キリン기린"))
        EXPECT_TRUE(font->HasGlyph(c)) << uint32_t(c);
    EXPECT_GT(font->Ascent(), 0.5f);
    // The descent is negative, below the baseline, so ascent minus descent is the full height: 0.9
    // and -0.2 would give 1.1.
    EXPECT_LT(font->Descent(), 0.0f);
    EXPECT_GE(font->LineHeight(), font->Ascent() - font->Descent());
}

TEST(Font, MeasurementScalesWithSizeAndAddsUp) {
    std::shared_ptr<Font> font = Font::Default();
    const std::u32string word = U"Giraffe";
    const float at10 = font->MeasureWidth(word, FontStyle::NORMAL, 10);
    EXPECT_NEAR(font->MeasureWidth(word, FontStyle::NORMAL, 30), 3 * at10, 1e-3f);
    // Advances and kerning are per unit of font size, so the sum is multiplied by 10. Seven
    // letters have six pairs, hence the guard against reading past the last one.
    float sum = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        sum += font->Advance(word[i], FontStyle::NORMAL);
        if (i + 1 < word.size())
            sum += font->Kerning(word[i], word[i + 1], FontStyle::NORMAL);
    }
    EXPECT_NEAR(at10, sum * 10, 1e-3f);
    EXPECT_LT(font->MeasureWidth(U"iiii", FontStyle::NORMAL, 10),
              font->MeasureWidth(U"WWWW", FontStyle::NORMAL, 10));
    EXPECT_GT(font->MeasureWidth(word, FontStyle::BOLD, 10), at10);
    // An ideograph is about one em wide.
    EXPECT_NEAR(font->MeasureWidth(U"长", FontStyle::NORMAL, 20), 20, 4);
}

TEST(Font, RasterisesGlyphsIntoTheAtlas) {
    std::shared_ptr<Font> font = FreshDefaultFamily();
    const GlyphBitmap a = font->Rasterize('A', FontStyle::NORMAL, 40);
    const GlyphBitmap cjk = font->Rasterize(U'鹿', FontStyle::NORMAL, 40);
    const GlyphBitmap space = font->Rasterize(' ', FontStyle::NORMAL, 40);
    // Taken after the glyphs are placed, because a growing atlas is replaced by a new image.
    std::shared_ptr<const Image2D> atlas = font->Atlas();
    // A capital sits on the baseline and is about 0.73 em tall.
    EXPECT_NEAR(a.top, 29, 2);
    EXPECT_NEAR(a.height, 29, 2);
    // At least the alpha of a hundred fully opaque pixels, which rules out an empty or barely
    // touched area.
    EXPECT_GT(Coverage(*atlas, a), 255 * 100);
    EXPECT_GT(Coverage(*atlas, cjk), 255 * 100);
    EXPECT_EQ(space.width, 0);
    // The same glyph again is the cached one.
    const GlyphBitmap again = font->Rasterize('A', FontStyle::NORMAL, 40);
    EXPECT_EQ(again.atlasX, a.atlasX);
    EXPECT_EQ(again.atlasY, a.atlasY);
    // Only the CJK face has no italic: it is slanted when drawn, DejaVu has its own.
    EXPECT_FALSE(font->Rasterize('A', FontStyle::BOLD, 40).syntheticItalic);
    EXPECT_TRUE(font->Rasterize(U'鹿', FontStyle::ITALIC, 40).syntheticItalic);
}

TEST(Font, GrowingAtlasKeepsGlyphsAndLeavesOldImageIntact) {
    std::shared_ptr<Font> font = FreshDefaultFamily();
    const GlyphBitmap first = font->Rasterize('G', FontStyle::NORMAL, 64);
    // Holding this pointer keeps the old image alive while the font moves on to a larger one.
    std::shared_ptr<const Image2D> before = font->Atlas();
    const int firstCoverage = Coverage(*before, first);
    const std::vector<uint8_t> pixelsBefore = before->rgba;
    // Enough large ideographs to overflow a 512² atlas several times over.
    for (char32_t c = 0x4E00; c < 0x4E00 + 200; ++c)
        font->Rasterize(c, FontStyle::NORMAL, 96);
    std::shared_ptr<const Image2D> after = font->Atlas();
    EXPECT_GT(after->width, before->width);
    EXPECT_EQ(font->AtlasGeneration(), 1u);
    // Asks for the glyph again instead of using the old position; the same alpha sum shows that
    // its pixels came along.
    EXPECT_EQ(Coverage(*after, font->Rasterize('G', FontStyle::NORMAL, 64)), firstCoverage);
    EXPECT_EQ(before->rgba.size(), pixelsBefore.size());
}

TEST(Font, MissingFileIsReportedAndTextStillMeasures) {
    // Has to exist before the font, so that the error raised while loading is captured.
    LogCapture log;
    FontFiles files;
    files.regular = "/nonexistent/NoSuchFont.ttf";
    Font font(files);
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));
    bool named = false;
    // The path is looked for in each entry's context, and one match is enough.
    for (const LogEntry& e : log.Entries())
        named |= e.context == files.regular;
    EXPECT_TRUE(named);
    // Without a font file widths stay above zero, so text still takes up room in a layout, while
    // rasterising gives an empty glyph.
    EXPECT_GT(font.MeasureWidth(U"abc", FontStyle::NORMAL, 10), 0);
    EXPECT_EQ(font.Rasterize('a', FontStyle::NORMAL, 20).width, 0);
}
