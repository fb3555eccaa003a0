#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float ITALIC_SHEAR = 0.2f;  // x shift per unit of height of a faked italic
constexpr int TAB_SPACES = 4;

struct Char {
    char32_t c;
    uint32_t span;
    float x = 0;        // pen position from the line's start
    float advance = 0;  // layout units, kerning with the previous character included
};

struct Line {
    size_t begin = 0, end = 0;
    float width = 0;  // up to the last visible character
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

// Ideographs, kana and hangul may break anywhere, not only at spaces.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<Char> Flatten(const std::vector<RichSpan>& spans) {
    std::vector<Char> chars;
    for (uint32_t s = 0; s < spans.size(); ++s)
        for (char32_t c : spans[s].text)
            if (c != '\r')
                chars.push_back({c, s});
    return chars;
}

float AdvanceOf(const Font& font, const std::vector<RichSpan>& spans, const Char& ch,
                const Char* previous, float fontSize) {
    const FontStyle style = spans[ch.span].style;
    if (ch.c == '\t')
        return font.Advance(' ', style) * TAB_SPACES * fontSize;
    float advance = font.Advance(ch.c, style);
    if (previous && previous->c != '\n' && spans[previous->span].style == style)
        advance += font.Kerning(previous->c, ch.c, style);
    return advance * fontSize;
}

float VisibleWidth(const std::vector<Char>& chars, size_t begin, size_t end) {
    float width = 0;
    for (size_t i = begin; i < end; ++i)
        if (!IsSpace(chars[i].c))
            width = std::max(width, chars[i].x + chars[i].advance);
    return width;
}

// Greedy line breaking: at spaces, around ideographs, and inside a word only when the word
// alone is wider than the line. Fills each character's pen position within its line.
std::vector<Line> BreakLines(const Font& font, const std::vector<RichSpan>& spans,
                             std::vector<Char>& chars, float fontSize, float wrapWidth) {
    std::vector<Line> lines;
    size_t lineStart = 0;
    size_t lastBreak = 0;  // a line may start here (0: no opportunity yet on this line)
    float pen = 0;
    auto finish = [&](size_t end, size_t next) {
        lines.push_back({lineStart, end, VisibleWidth(chars, lineStart, end)});
        lineStart = next;
        lastBreak = 0;
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        Char& ch = chars[i];
        if (ch.c == '\n') {
            finish(i, i + 1);
            pen = 0;
            continue;
        }
        ch.advance = AdvanceOf(font, spans, ch, i > lineStart ? &chars[i - 1] : nullptr, fontSize);
        if (wrapWidth > 0 && !IsSpace(ch.c) && i > lineStart && pen + ch.advance > wrapWidth) {
            const size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            finish(breakAt, breakAt);
            // The carried-over characters start the new line.
            const float shift = breakAt < i ? chars[breakAt].x : pen;
            for (size_t k = breakAt; k < i; ++k)
                chars[k].x -= shift;
            pen -= shift;
            if (breakAt == i)
                ch.advance = AdvanceOf(font, spans, ch, nullptr, fontSize);
        }
        ch.x = pen;
        pen += ch.advance;
        // After a space or an ideograph a new line may begin; an ideograph that overflows
        // also starts one itself (breakAt == i above).
        if (IsSpace(ch.c) || BreaksAnywhere(ch.c))
            lastBreak = i + 1;
    }
    finish(chars.size(), chars.size());
    return lines;
}

float BlockHeight(const Font& font, const TextSettings& settings, size_t lineCount) {
    const float lineHeight = font.LineHeight() * settings.fontSize * settings.lineSpacing;
    const float firstLine = (font.Ascent() - font.Descent()) * settings.fontSize;
    return firstLine + lineHeight * static_cast<float>(std::max<size_t>(lineCount, 1) - 1);
}

Color SpanColor(const RichSpan& span, const Color& base) {
    if (!span.color)
        return base;
    return Color(span.color->r, span.color->g, span.color->b, span.color->a * base.a);
}

struct PendingQuad {
    GlyphQuad quad;
    int atlasX, atlasY, width, height;
};

// One layout pass; false when the atlas started afresh meanwhile (the quads are stale).
bool BuildOnce(Font& font, const std::vector<RichSpan>& spans, const TextSettings& settings,
               const Rect& rect, TextLayoutResult& result) {
    const uint32_t generation = font.AtlasGeneration();
    std::vector<Char> chars = Flatten(spans);
    const float wrapWidth =
        settings.horizontalOverflow == HorizontalWrapMode::WRAP ? std::max(rect.width, 1e-3f) : 0;
    std::vector<Line> lines = BreakLines(font, spans, chars, settings.fontSize, wrapWidth);

    const float lineHeight = font.LineHeight() * settings.fontSize * settings.lineSpacing;
    if (settings.verticalOverflow == VerticalWrapMode::TRUNCATE && lines.size() > 1) {
        // Lines whose descent would pass the bottom are dropped; the first always shows.
        const float firstLine = (font.Ascent() - font.Descent()) * settings.fontSize;
        const float room = rect.height - firstLine;
        const size_t fit =
            room < 0 ? 1 : 1 + static_cast<size_t>(std::floor(room / lineHeight + 1e-4f));
        lines.resize(std::min(lines.size(), fit));
    }
    const float blockHeight = BlockHeight(font, settings, lines.size());
    const float anchorY = AnchorY(settings.alignment);
    const float blockTop = rect.y + blockHeight + (rect.height - blockHeight) * anchorY;

    const int rasterSize =
        std::clamp(static_cast<int>(std::lround(settings.fontSize * settings.pixelsPerUnit)), 1,
                   Font::MAX_RASTER_SIZE);
    const float unitsPerPixel = settings.fontSize / static_cast<float>(rasterSize);

    std::vector<PendingQuad> pending;
    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        widest = std::max(widest, line.width);
        const float lineX = rect.x + (rect.width - line.width) * AnchorX(settings.alignment);
        const float baseline = blockTop - font.Ascent() * settings.fontSize - lineHeight * l;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Char& ch = chars[i];
            if (IsSpace(ch.c))
                continue;
            const RichSpan& span = spans[ch.span];
            const GlyphBitmap bitmap = font.Rasterize(ch.c, span.style, rasterSize);
            if (font.AtlasGeneration() != generation)
                return false;
            if (bitmap.width == 0 || bitmap.height == 0)
                continue;
            PendingQuad p{};
            const float left = lineX + ch.x + bitmap.left * unitsPerPixel;
            const float top = baseline + bitmap.top * unitsPerPixel;
            const float bottom = top - bitmap.height * unitsPerPixel;
            p.quad.min = {left, bottom};
            p.quad.max = {left + bitmap.width * unitsPerPixel, top};
            if (bitmap.syntheticItalic) {
                const float shift = ITALIC_SHEAR * (bottom - baseline);
                p.quad.min.x += shift;
                p.quad.max.x += shift;
                p.quad.slant = ITALIC_SHEAR * (top - bottom);
            }
            p.quad.color = SpanColor(span, settings.color);
            p.atlasX = bitmap.atlasX;
            p.atlasY = bitmap.atlasY;
            p.width = bitmap.width;
            p.height = bitmap.height;
            pending.push_back(p);
        }
    }
    // Texture coordinates last: the atlas may have grown while glyphs were added.
    result.atlas = font.Atlas();
    const float w = static_cast<float>(result.atlas->width);
    const float h = static_cast<float>(result.atlas->height);
    result.quads.clear();
    result.quads.reserve(pending.size());
    for (PendingQuad& p : pending) {
        p.quad.uvMin = {p.atlasX / w, p.atlasY / h};
        p.quad.uvMax = {(p.atlasX + p.width) / w, (p.atlasY + p.height) / h};
        result.quads.push_back(p.quad);
    }
    result.size = {widest, blockHeight};
    result.lineCount = static_cast<int>(lines.size());
    return true;
}

}  // namespace

TextLayoutResult TextLayout::Build(Font& font, const std::vector<RichSpan>& spans,
                                   const TextSettings& settings, const Rect& rect) {
    TextLayoutResult result;
    // A text never fills a whole fresh atlas, so a second pass always succeeds.
    if (!BuildOnce(font, spans, settings, rect, result))
        BuildOnce(font, spans, settings, rect, result);
    return result;
}

Vector2 TextLayout::Measure(const Font& font, const std::vector<RichSpan>& spans,
                            const TextSettings& settings, float wrapWidth) {
    std::vector<Char> chars = Flatten(spans);
    const std::vector<Line> lines = BreakLines(font, spans, chars, settings.fontSize, wrapWidth);
    float widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    return {widest, BlockHeight(font, settings, lines.size())};
}

}  // namespace engine
