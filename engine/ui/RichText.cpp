/*
 * Turns marked-up text into styled spans in three passes. Tokenize cuts the source into text and
 * tag tokens, MatchTags pairs closing tags with opening ones, and Parse walks the tokens while
 * tracking the open styles and colours. Tokens keep byte ranges instead of copies, so a tag that
 * found no partner can be shown exactly as typed. StripTags runs the same parse and keeps only the
 * characters, so it agrees with Parse on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

enum class TagName { BOLD, ITALIC, COLOR };

struct Token {
    enum class Kind { TEXT, OPEN, CLOSE } kind = Kind::TEXT;
    TagName name = TagName::BOLD;
    Color color;
    size_t begin = 0, end = 0;  // byte range in the source
    // Stays false on a tag until MatchTags finds its partner; Parse prints tags that are still
    // false.
    bool matched = false;
};

// The casts to unsigned char are needed because tolower is undefined for negative char values,
// which UTF-8 bytes can give.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<TagName> NameOf(std::string_view name) {
    if (EqualsNoCase(name, "b"))
        return TagName::BOLD;
    if (EqualsNoCase(name, "i"))
        return TagName::ITALIC;
    if (EqualsNoCase(name, "color"))
        return TagName::COLOR;
    return std::nullopt;
}

// Reads a tag starting at text[at] == '<'; fills the token and returns true when it is one of
// the known tags written correctly.
bool ReadTag(std::string_view text, size_t at, Token& token) {
    const size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos)
        return false;
    std::string_view inner = text.substr(at + 1, close - at - 1);
    // In "<<b>" the first '<' reaches the only '>' and yields "<b", which is refused here; the
    // scan then finds the real tag at the second '<'.
    if (inner.find('<') != std::string_view::npos)
        return false;
    const bool closing = !inner.empty() && inner[0] == '/';
    if (closing)
        inner.remove_prefix(1);
    std::string_view name = inner, value;
    if (const size_t eq = inner.find('='); eq != std::string_view::npos) {
        name = inner.substr(0, eq);
        value = inner.substr(eq + 1);
    }
    const std::optional<TagName> tag = NameOf(name);
    if (!tag)
        return false;
    if (closing) {
        // A closing tag carries nothing but its name. The size test also refuses "</b=>", where
        // the value is empty but an equals sign was typed.
        if (!value.empty() || inner.size() != name.size())
            return false;
        token.kind = Token::Kind::CLOSE;
    } else {
        token.kind = Token::Kind::OPEN;
        if (*tag == TagName::COLOR) {
            // Quotes around the value are optional but must be the same at both ends. The length
            // test keeps a single quote character from serving as both its own start and end.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            // A plain "<color>" arrives with an empty value, gets no colour and so remains text.
            const std::optional<Color> color = RichText::ParseColor(value);
            if (!color)
                return false;
            token.color = *color;
        } else if (inner.size() != name.size()) {
            return false;
        }
    }
    token.name = *tag;
    token.begin = at;
    token.end = close + 1;
    return true;
}

// The tokens cover the whole source in order, without gaps: "a<b>x</b>" gives text 0-1, open 1-4,
// text 4-5 and close 5-9.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    auto flushText = [&](size_t upTo) {
        // Skips empty stretches, such as between two adjoining tags. Text is marked as matched
        // from the start.
        if (upTo > textStart)
            tokens.push_back({Token::Kind::TEXT, {}, {}, textStart, upTo, true});
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        // Fresh for each attempt, because ReadTag may already have set the kind when it refuses a
        // tag.
        Token tag;
        if (!ReadTag(text, i, tag))
            continue;
        flushText(i);
        tokens.push_back(tag);
        // One short of the tag's end, since the loop's increment adds the last step.
        i = tag.end - 1;
        textStart = tag.end;
    }
    flushText(text.size());
    return tokens;
}

// A closing tag matches the innermost open tag of its name; tags opened inside that one and
// still open are crossed and so shown as text.
void MatchTags(std::vector<Token>& tokens) {
    // Indices of the tags still open, outermost first.
    std::vector<size_t> open;
    for (size_t t = 0; t < tokens.size(); ++t) {
        Token& token = tokens[t];
        if (token.kind == Token::Kind::OPEN) {
            open.push_back(t);
        } else if (token.kind == Token::Kind::CLOSE) {
            for (size_t k = open.size(); k-- > 0;) {
                if (tokens[open[k]].name != token.name)
                    continue;
                tokens[open[k]].matched = true;
                token.matched = true;
                // Drops the matched tag and everything opened after it. In "<b><i>x</b></i>" the
                // "</b>" removes both entries, so "</i>" finds no partner and both italic tags are
                // shown as text.
                open.resize(k);
                break;
            }
        }
    }
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named NAMES[] = {
        {"black", Color(0, 0, 0)},         {"white", Color(1, 1, 1)},
        {"red", Color(1, 0, 0)},           {"green", Color(0, 0.5f, 0)},
        {"blue", Color(0, 0, 1)},          {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)},          {"magenta", Color(1, 0, 1)},
        {"grey", Color(0.5f, 0.5f, 0.5f)}, {"gray", Color(0.5f, 0.5f, 0.5f)},
        {"orange", Color(1, 0.647f, 0)},
    };
    for (const Named& named : NAMES)
        if (EqualsNoCase(value, named.name))
            return named.color;
    // Seven characters are '#' with red, green and blue; nine add alpha. Other lengths are
    // refused, including the short "#fff".
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9))
        return std::nullopt;
    // Alpha starts opaque and is overwritten only by the nine-character form.
    int bytes[4] = {0, 0, 0, 255};
    // Runs three times for seven characters and four times for nine. "#ff8000" gives 15 * 16 + 15
    // = 255, then 8 * 16 + 0 = 128, then 0.
    for (size_t c = 0; c * 2 + 1 < value.size(); ++c) {
        int byte = 0;
        for (size_t k = 1 + c * 2; k < 3 + c * 2; ++k) {
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(value[k])));
            int digit = -1;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            if (digit < 0)
                return std::nullopt;
            byte = byte * 16 + digit;
        }
        bytes[c] = byte;
    }
    return Color::Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::vector<RichSpan> RichText::Parse(std::string_view text, bool richText, FontStyle baseStyle) {
    std::vector<RichSpan> spans;
    if (text.empty())
        return spans;
    if (!richText) {
        spans.push_back({Utf8::Decode(text), baseStyle, std::nullopt});
        return spans;
    }
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);

    // Counters rather than flags, so in "<b><b>x</b>y</b>" the y is still bold after the first
    // closing tag.
    int bold = 0, italic = 0;
    // Open colours, innermost last; closing one brings back the colour around it.
    std::vector<Color> colors;
    std::string pending;
    // Style and colour of the bytes in pending, which may lag behind the tags already read until
    // more text arrives.
    FontStyle pendingStyle = baseStyle;
    std::optional<Color> pendingColor;
    auto flush = [&]() {
        if (pending.empty())
            return;
        // Decoding the joined bytes splits no character: tags begin and end with ASCII, which
        // never occurs inside a multi-byte UTF-8 sequence.
        spans.push_back({Utf8::Decode(pending), pendingStyle, pendingColor});
        pending.clear();
    };
    auto append = [&](std::string_view bytes) {
        const FontStyle style = CombineStyle(baseStyle, bold > 0, italic > 0);
        const std::optional<Color> color =
            colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        // Compared only when text arrives, so a tag pair around nothing, as in "a<b></b>c", leaves
        // a single span.
        if (style != pendingStyle || color != pendingColor) {
            flush();
            pendingStyle = style;
            pendingColor = color;
        }
        pending.append(bytes);
    };
    for (const Token& token : tokens) {
        const std::string_view source = text.substr(token.begin, token.end - token.begin);
        if (token.kind == Token::Kind::TEXT || !token.matched) {
            append(source);
            continue;
        }
        const int step = token.kind == Token::Kind::OPEN ? 1 : -1;
        switch (token.name) {
            case TagName::BOLD:
                bold += step;
                break;
            case TagName::ITALIC:
                italic += step;
                break;
            case TagName::COLOR:
                // A matched closing tag comes after its matched opening tag, so the stack is never
                // empty when a colour is popped.
                if (step > 0)
                    colors.push_back(token.color);
                else
                    colors.pop_back();
                break;
        }
    }
    // The last run has no style change after it to push it out.
    flush();
    return spans;
}

// Only matched pairs vanish: "<b>hi</b> <i>" becomes "hi <i>".
std::string RichText::StripTags(std::string_view text) {
    std::u32string plain;
    for (const RichSpan& span : Parse(text, true))
        plain += span.text;
    return Utf8::Encode(plain);
}

}  // namespace engine
