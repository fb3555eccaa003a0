/*
 * Feeds markup to the rich text parser and compares the resulting spans by text, font style and
 * optional colour. Markup that does not form a proper pair of tags has to come out as visible
 * characters, never vanish. Spans hold decoded code points, so the parse test encodes them back to
 * UTF-8 before comparing. That makes it depend on the codec, which the last test checks by itself,
 * broken bytes included.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// An empty colour means that no colour tag applies, which the test tells apart from a span that
// was explicitly given some colour.
struct ExpectedSpan {
    std::string text;
    FontStyle style;
    std::optional<Color> color;
};

struct ParseCase {
    const char* name;
    std::string input;
    bool richText;
    std::vector<ExpectedSpan> expected;
};

const Color RED(1, 0, 0);

}  // namespace

TEST(RichText, ParsesTagsAndShowsWhateverIsNotAProperTag) {
    // In the crossed case </b> closes the bold run while <i> is still open, so <i> turns into bold
    // text; the later </i> then finds nothing open and is plain text. Literal tags join the text
    // around them: the <size=20> case gives one span, not three.
    const ParseCase cases[] = {
        {"plain text is one span", "Level 3", true, {{"Level 3", FontStyle::NORMAL, {}}}},
        {"bold run",
         "<b>1st</b> place",
         true,
         {{"1st", FontStyle::BOLD, {}}, {" place", FontStyle::NORMAL, {}}}},
        {"nested styles combine",
         "<i>a<b>b</b></i>c",
         true,
         {{"a", FontStyle::ITALIC, {}},
          {"b", FontStyle::BOLD_AND_ITALIC, {}},
          {"c", FontStyle::NORMAL, {}}}},
        {"colour by hex",
         "x<color=#ff0000>red</color>",
         true,
         {{"x", FontStyle::NORMAL, {}}, {"red", FontStyle::NORMAL, RED}}},
        {"colour with alpha",
         "<color=#00FF0080>g</color>",
         true,
         {{"g", FontStyle::NORMAL, Color::Bytes(0, 255, 0, 128)}}},
        {"colour by name, quoted",
         "<color=\"red\">r</color>",
         true,
         {{"r", FontStyle::NORMAL, RED}}},
        {"inner colour wins",
         "<color=red>a<color=#0000ff>b</color>c</color>",
         true,
         {{"a", FontStyle::NORMAL, RED},
          {"b", FontStyle::NORMAL, Color(0, 0, 1)},
          {"c", FontStyle::NORMAL, RED}}},
        {"unclosed tag is text", "<b>abc", true, {{"<b>abc", FontStyle::NORMAL, {}}}},
        {"half tag is text", "ab<b", true, {{"ab<b", FontStyle::NORMAL, {}}}},
        {"stray closing tag is text", "abc</i>", true, {{"abc</i>", FontStyle::NORMAL, {}}}},
        {"crossed tags: the inner one is text",
         "<b><i>x</b></i>",
         true,
         {{"<i>x", FontStyle::BOLD, {}}, {"</i>", FontStyle::NORMAL, {}}}},
        {"unknown tag is text",
         "<size=20>x</size>",
         true,
         {{"<size=20>x</size>", FontStyle::NORMAL, {}}}},
        {"bad colour is text",
         "<color=#zz0000>x</color>",
         true,
         {{"<color=#zz0000>x</color>", FontStyle::NORMAL, {}}}},
        {"rich text off shows tags", "<b>x</b>", false, {{"<b>x</b>", FontStyle::NORMAL, {}}}},
        {"multi-byte names keep their characters",
         "<b>长颈鹿</b>",
         true,
         {{"长颈鹿", FontStyle::BOLD, {}}}},
        {"a lone < is text", "1 < 2", true, {{"1 < 2", FontStyle::NORMAL, {}}}},
        {"empty text has no span", "", true, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RichSpan> spans = RichText::Parse(c.input, c.richText);
        // Has to stop the test on a mismatch, because the loop below indexes the expected spans by
        // the parsed count.
        ASSERT_EQ(spans.size(), c.expected.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(Utf8::Encode(spans[i].text), c.expected[i].text);
            EXPECT_EQ(spans[i].style, c.expected[i].style);
            // Both sides must agree before the channels are read, since the expected colour is
            // dereferenced whenever the parsed one is set.
            ASSERT_EQ(spans[i].color.has_value(), c.expected[i].color.has_value());
            if (spans[i].color) {
                EXPECT_NEAR(spans[i].color->r, c.expected[i].color->r, 1e-3f);
                EXPECT_NEAR(spans[i].color->g, c.expected[i].color->g, 1e-3f);
                EXPECT_NEAR(spans[i].color->b, c.expected[i].color->b, 1e-3f);
                EXPECT_NEAR(spans[i].color->a, c.expected[i].color->a, 1e-3f);
            }
        }
    }
}

TEST(RichText, BaseStyleAddsToTagStyles) {
    // The base style applies outside tags too, and a tag adds to it instead of replacing it: bold
    // plus <i> gives bold and italic.
    const auto spans = RichText::Parse("a<i>b</i>", true, FontStyle::BOLD);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].style, FontStyle::BOLD);
    EXPECT_EQ(spans[1].style, FontStyle::BOLD_AND_ITALIC);
}

TEST(RichText, StripTagsKeepsWhatThePlayerReads) {
    // The unclosed <i> stays, because the parser would show it as text as well.
    EXPECT_EQ(RichText::StripTags("<b>Giraffe</b> <color=#ffcc00>wins</color> <i>x"),
              "Giraffe wins <i>x");
}

TEST(Utf8, RoundTripsAndReplacesBrokenBytes) {
    // Mixes characters of one, two, three and four bytes, so each UTF-8 length makes the round
    // trip.
    const std::string names = "Zoë 长颈鹿 キリン 기린 🦒";
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(names)), names);
    EXPECT_EQ(Utf8::Decode("长颈鹿").size(), 3u);

    struct Broken {
        std::string bytes;
        std::u32string expected;
    };
    // A broken sequence gives a single U+FFFD even when it is two or three bytes long, and a valid
    // character after it survives. The literals are split before "b" because a hex escape would
    // otherwise take that letter as another digit.
    const Broken broken[] = {
        {"a\xFF"
         "b",
         U"a\uFFFDb"},  // byte that never starts a character
        {"a\xE9"
         "b",
         U"a\uFFFDb"},                // lead byte without its continuation
        {"\xE4\xB8", U"\uFFFD"},      // truncated at the end
        {"\xC0\xAF", U"\uFFFD"},      // overlong form of '/'
        {"\xED\xA0\x80", U"\uFFFD"},  // a surrogate
    };
    for (const Broken& b : broken)
        EXPECT_EQ(Utf8::Decode(b.bytes), b.expected);
}
