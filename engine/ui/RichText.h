#pragma once
// Markup of UI and 3D texts: <b>…</b>, <i>…</i> and <color=#rrggbb>…</color> (also #rrggbbaa and
// a few colour names). A tag only counts when it is closed in the right nesting order; anything
// else is shown as typed, so a message typed letter by letter never flashes a half tag as style.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/FontStyle.h"

namespace engine {

/// A stretch of text with one style and colour.
struct RichSpan {
    std::u32string text;  ///< code points, tags removed
    FontStyle style = FontStyle::NORMAL;
    std::optional<Color> color;  ///< colour set by a tag; none: the text's own colour
    bool operator==(const RichSpan&) const = default;
};

/// Parser of the text markup.
class RichText {
public:
    /// Spans of the text; with richText false the whole text is one plain span. Adjacent
    /// characters with the same style and colour share a span; an empty text gives no span.
    static std::vector<RichSpan> Parse(std::string_view text, bool richText,
                                       FontStyle baseStyle = FontStyle::NORMAL);
    /// The colour named by a tag value: "#rgb" forms with 6 or 8 hex digits, or one of
    /// black, white, red, green, blue, yellow, cyan, magenta, grey/gray, orange.
    static std::optional<Color> ParseColor(std::string_view value);
    /// The text with the recognised tags removed (what a player reads).
    static std::string StripTags(std::string_view text);
};

}  // namespace engine
