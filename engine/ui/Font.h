#pragma once
// TrueType fonts rasterised on demand into one glyph atlas. A font is a family of faces
// (regular, bold, italic, bold italic) plus fallback faces that supply the characters the family
// lacks (a CJK face for Chinese, Japanese and Korean names). Metrics are in em units (multiply by
// the font size); glyph bitmaps are cached per raster size in pixels.
//
// The atlas is never changed under a draw list that already uses it: when it must grow, a new,
// larger image replaces it (the old one stays valid for the lists holding it); when it is full at
// its largest size, it starts afresh and AtlasGeneration() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/FontStyle.h"

namespace engine {

/// Font files of one family; empty paths are skipped (bold falls back to a thickened regular).
struct FontFiles {
    std::string regular;
    std::string bold;
    std::string italic;
    std::string boldItalic;
    std::vector<std::string> fallbacks;  ///< tried in order for characters the family lacks
};

/// Where a glyph's bitmap lies in the atlas and how it sits on the pen position.
struct GlyphBitmap {
    int atlasX = 0, atlasY = 0;    ///< top-left pixel in the atlas
    int width = 0, height = 0;     ///< pixels; zero for blank glyphs such as the space
    float left = 0;                ///< raster pixels from the pen to the bitmap's left edge
    float top = 0;                 ///< raster pixels from the baseline up to the bitmap's top edge
    int rasterSize = 0;            ///< em size in pixels it was drawn at
    bool syntheticItalic = false;  ///< the face has no italic: slant the quad when drawing
};

/// A family of TrueType faces with its glyph atlas.
class Font {
public:
    /// Loads the faces; a file that cannot be read is logged with its path and skipped.
    explicit Font(const FontFiles& files);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The game's font: DejaVu Sans with its bold and oblique faces, WenQuanYi Micro Hei for CJK.
    /// Looked up in the assets' fonts folder first, then among the system fonts; loaded once.
    static std::shared_ptr<Font> Default();
    /// The path of a font file: the assets' fonts folder first, then the system font folders;
    /// empty when it is nowhere.
    static std::string FindFontFile(std::string_view fileName);
    /// A font named in data: "default" (the game's font), or a .ttf/.ttc path relative to the
    /// assets folder, with the default CJK fallback behind it. Cached; a failure says why the
    /// file cannot be used.
    static Result<std::shared_ptr<Font>> LoadAsset(const std::string& path);
    /// The name it was loaded under ("default" for Default()).
    const std::string& AssetPath() const;

    /// True when at least one face loaded (otherwise text has width but draws nothing).
    bool IsLoaded() const;
    /// Height above the baseline of the family's tallest letters, em units.
    float Ascent() const;
    /// Depth below the baseline, em units (negative).
    float Descent() const;
    /// Baseline-to-baseline distance of single-spaced lines, em units.
    float LineHeight() const;
    /// Pen advance of a character, em units.
    float Advance(char32_t c, FontStyle style) const;
    /// Pen adjustment between two neighbouring characters of one style, em units.
    float Kerning(char32_t left, char32_t right, FontStyle style) const;
    /// True when some face (family or fallback) has a glyph for the character.
    bool HasGlyph(char32_t c) const;
    /// Width of a single line of one style at the given font size (no line breaks), units of
    /// the size.
    float MeasureWidth(std::u32string_view text, FontStyle style, float fontSize) const;

    /// The glyph drawn at an em size of pixelSize (clamped to 1..256), added to the atlas on
    /// first use.
    GlyphBitmap Rasterize(char32_t c, FontStyle style, int pixelSize);
    /// The current atlas (white, coverage in alpha).
    std::shared_ptr<const Image2D> Atlas() const;
    /// Changes whenever the atlas started afresh (glyphs rasterised before must be redone).
    uint32_t AtlasGeneration() const;

    static constexpr int MAX_RASTER_SIZE = 256;
    static constexpr int INITIAL_ATLAS_SIZE = 512;
    static constexpr int MAX_ATLAS_SIZE = 4096;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
