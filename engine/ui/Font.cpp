/*
 * Turns characters into layout measurements and into glyph bitmaps packed in one RGBA atlas.
 * Measuring and rasterizing both start from the same cached lookup, which picks a face and glyph
 * for a character and style and notes which styles must be faked. Measurements are in ems, so one
 * layout scales to any font size, while bitmaps are made per pixel size. Rasterizing stores each
 * bitmap in the atlas and remembers its place. The atlas doubles as it fills and, once at its
 * largest, starts over empty; positions handed out earlier are then void, which the generation
 * number reveals.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include "stb_truetype.h"

namespace engine {
namespace {

// `info` points into the bytes of `data`, so those bytes must stay unchanged for as long as the
// face is used.
struct Face {
    std::string path;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0;  // font units to em
};

// Which face draws a character in a style, and what must be faked.
struct Resolved {
    const Face* face = nullptr;
    int glyph = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;
};

// Returns null for an empty path without logging, since a family may lack a style; unreadable or
// unsuitable files are logged first.
std::unique_ptr<Face> LoadFace(const std::string& path) {
    if (path.empty())
        return nullptr;
    const Result<std::string> file = Assets::ReadFile(path);
    if (!file) {
        Log::Error("Font file cannot be read (" + file.Error() +
                       "); its characters come from the other faces",
                   path);
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->path = path;
    face->data.assign(file->begin(), file->end());
    // A collection (.ttc) holds several faces; the first is the one we want.
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::Error("Font file is not a TrueType font; its characters come from the other faces",
                   path);
        return nullptr;
    }
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    return face;
}

// The character fills the low 32 bits and the style sits above them, so no two pairs share a key.
uint64_t ResolveKey(char32_t c, FontStyle style) {
    return (static_cast<uint64_t>(style) << 32) | c;
}
// Size starts at bit 40, above the style: U+0041 in style 1 at 48 pixels gives 0x300100000041.
uint64_t BitmapKey(char32_t c, FontStyle style, int size) {
    return (static_cast<uint64_t>(size) << 40) | ResolveKey(c, style);
}

std::shared_ptr<Image2D> BlankAtlas(int size) {
    auto image = std::make_shared<Image2D>();
    image->width = image->height = size;
    image->rgba.resize(static_cast<size_t>(size) * size * 4);
    // White with zero coverage, so filtering at a glyph's edge never pulls in a dark fringe.
    for (size_t i = 0; i < image->rgba.size(); i += 4) {
        image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
        image->rgba[i + 3] = 0;
    }
    return image;
}

}  // namespace

struct Font::Impl {
    // The family's faces by style (index = FontStyle); any may be missing.
    std::unique_ptr<Face> styled[4];
    // Tried in this order after the family's own faces; entries are never null, because the
    // constructor drops files that fail to load.
    std::vector<std::unique_ptr<Face>> fallbacks;
    // In ems, with descent negative below the baseline. These defaults remain when no face loads
    // and give a line height of 0.9 + 0.25 + 0 = 1.15.
    float ascent = 0.9f, descent = -0.25f, lineGap = 0;

    // Mutable so that const measuring methods can fill it. References to its entries survive later
    // insertions, which Kerning needs while it holds two.
    mutable std::unordered_map<uint64_t, Resolved> resolved;
    std::unordered_map<uint64_t, GlyphBitmap> bitmaps;

    std::string assetPath;
    std::shared_ptr<Image2D> atlas = BlankAtlas(INITIAL_ATLAS_SIZE);
    // Rises only in Restart. Growing keeps every pixel position, so it leaves this alone.
    uint32_t generation = 1;
    // Left edge of the next free slot, top of the open shelf, and the tallest padded bitmap on
    // that shelf.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;

    const Face* Regular() const {
        for (const auto& face : styled)
            if (face)
                return face.get();
        return fallbacks.empty() ? nullptr : fallbacks.front().get();
    }

    // Picks the face by priority: exact style, half-matching face for bold italic, regular, then
    // fallbacks. The outcome is cached even when no face has the character, so a miss is searched
    // for once.
    const Resolved& Resolve(char32_t c, FontStyle style) const {
        const uint64_t key = ResolveKey(c, style);
        if (auto it = resolved.find(key); it != resolved.end())
            return it->second;
        Resolved r;
        // Does nothing once a face is found, so the order of the calls below is the priority.
        // Glyph 0 means the face lacks the character.
        auto tryFace = [&](const Face* face, bool exactStyle) {
            if (r.face || !face)
                return;
            const int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(c));
            if (glyph == 0)
                return;
            r.face = face;
            r.glyph = glyph;
            r.syntheticBold = !exactStyle && IsBold(style);
            r.syntheticItalic = !exactStyle && IsItalic(style);
        };
        const int s = static_cast<int>(style);
        tryFace(styled[s].get(), true);
        // Bold italic without its own face: the bold or the italic face, faking the other half.
        if (!r.face && style == FontStyle::BOLD_AND_ITALIC) {
            tryFace(styled[1].get(), false);
            if (r.face)
                r.syntheticBold = false;
        }
        if (!r.face && style == FontStyle::BOLD_AND_ITALIC) {
            tryFace(styled[2].get(), false);
            if (r.face)
                r.syntheticItalic = false;
        }
        tryFace(styled[0].get(), false);
        for (const auto& face : fallbacks)
            tryFace(face.get(), false);
        if (!r.face) {
            // Nobody has it: the regular face's missing-glyph box, so the gap is visible.
            r.face = Regular();
            r.glyph = 0;
        }
        return resolved.emplace(key, r).first->second;
    }

    // Finds room for a w×h bitmap (with a pixel of padding), growing or restarting the atlas.
    bool Place(int w, int h, int& x, int& y) {
        // The padding is on the right and bottom: a 10×12 bitmap takes up 11×13, which keeps
        // filtering from mixing neighbours.
        const int pw = w + 1, ph = h + 1;
        for (;;) {
            // With a width of 256 and shelfX at 250, an 11-pixel slot would end at 261, so a new
            // shelf opens below the tallest bitmap of this one.
            if (shelfX + pw > atlas->width) {
                shelfY += shelfHeight;
                shelfX = 0;
                shelfHeight = 0;
            }
            if (pw <= atlas->width && shelfY + ph <= atlas->height) {
                x = shelfX;
                y = shelfY;
                shelfX += pw;
                shelfHeight = std::max(shelfHeight, ph);
                return true;
            }
            if (atlas->width < MAX_ATLAS_SIZE) {
                Grow();
            } else if (shelfY == 0 && shelfX == 0) {
                return false;  // larger than an empty atlas: cannot happen below MAX_RASTER_SIZE
            } else {
                // False here means the atlas is now empty, and the caller may try once more.
                Restart();
                return false;
            }
        }
    }

    // Doubles both sides. Rows are copied one by one because the wider image has a different row
    // length.
    void Grow() {
        auto bigger = BlankAtlas(atlas->width * 2);
        for (int row = 0; row < atlas->height; ++row)
            std::copy_n(atlas->rgba.begin() + static_cast<ptrdiff_t>(row) * atlas->width * 4,
                        atlas->width * 4,
                        bigger->rgba.begin() + static_cast<ptrdiff_t>(row) * bigger->width * 4);
        bigger->version = atlas->version + 1;
        // The shelves stay where they were; the new room is to their right and below them.
        atlas = std::move(bigger);
    }

    // Swaps in a new image instead of wiping the old one, so holders of the old pointer keep their
    // pixels. The version carries on from the old image; resolved faces stay, as they don't depend
    // on the atlas.
    void Restart() {
        const uint64_t version = atlas->version + 1;
        atlas = BlankAtlas(MAX_ATLAS_SIZE);
        atlas->version = version;
        bitmaps.clear();
        shelfX = shelfY = shelfHeight = 0;
        ++generation;
    }
};

Font::Font(const FontFiles& files) : m_impl(std::make_unique<Impl>()) {
    m_impl->styled[0] = LoadFace(files.regular);
    m_impl->styled[1] = LoadFace(files.bold);
    m_impl->styled[2] = LoadFace(files.italic);
    m_impl->styled[3] = LoadFace(files.boldItalic);
    for (const std::string& path : files.fallbacks)
        if (auto face = LoadFace(path))
            m_impl->fallbacks.push_back(std::move(face));
    // Line metrics come from this one face even for characters drawn by others, so line height
    // doesn't vary with the text.
    if (const Face* face = m_impl->Regular()) {
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
        m_impl->ascent = ascent * face->emScale;
        m_impl->descent = descent * face->emScale;
        m_impl->lineGap = lineGap * face->emScale;
    } else {
        Log::Error("No font face could be loaded; texts keep their layout but draw nothing",
                   files.regular);
    }
}

// Defined here, where Impl is complete, because destroying the unique_ptr needs the full type.
Font::~Font() = default;

// The assets' own fonts folder comes first, so a file there wins over a system one. Subfolders
// aren't searched; an empty string means not found.
std::string Font::FindFontFile(std::string_view fileName) {
    namespace fs = std::filesystem;
    std::vector<fs::path> folders;
    folders.emplace_back(fs::path(Assets::Root()) / "fonts");
    for (const char* system : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy",
                               "/usr/share/fonts/truetype", "/usr/local/share/fonts"})
        folders.emplace_back(system);
    // With an error code, a folder that can't be examined counts as a miss instead of throwing.
    std::error_code error;
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / fs::path(fileName);
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

// Built on first use and shared from then on. The result is non-null even if no file was found;
// IsLoaded tells the difference.
std::shared_ptr<Font> Font::Default() {
    static std::once_flag once;
    static std::shared_ptr<Font> font;
    std::call_once(once, [] {
        auto find = [](std::string_view name) {
            std::string path = FindFontFile(name);
            if (path.empty())
                Log::Error("Font file not found in the fonts folders", name);
            return path;
        };
        FontFiles files;
        files.regular = find("DejaVuSans.ttf");
        files.bold = find("DejaVuSans-Bold.ttf");
        files.italic = find("DejaVuSans-Oblique.ttf");
        files.boldItalic = find("DejaVuSans-BoldOblique.ttf");
        if (std::string cjk = find("wqy-microhei.ttc"); !cjk.empty())
            files.fallbacks.push_back(cjk);
        font = std::make_shared<Font>(files);
        font->m_impl->assetPath = "default";
    });
    return font;
}

Result<std::shared_ptr<Font>> Font::LoadAsset(const std::string& path) {
    if (path == "default")
        return Default();
    if (auto cached = AssetCache<Font>::Find(path))
        return cached;
    const std::optional<std::string> file = Assets::Resolve(path);
    if (!file)
        return Failure{"font path \"" + path + "\" must be relative to the assets folder"};
    // Only the regular face is set, so bold and italic are faked for these fonts.
    FontFiles files;
    files.regular = *file;
    if (std::string cjk = FindFontFile("wqy-microhei.ttc"); !cjk.empty())
        files.fallbacks.push_back(cjk);
    auto font = std::make_shared<Font>(files);
    // IsLoaded wouldn't do here: the fallback alone would make it true although the requested file
    // failed. Failures aren't cached, so a later call tries again.
    if (!font->m_impl->styled[0])
        return Failure{"cannot read font " + *file};
    font->m_impl->assetPath = path;
    AssetCache<Font>::Put(path, font);
    return font;
}

const std::string& Font::AssetPath() const {
    return m_impl->assetPath;
}

bool Font::IsLoaded() const {
    return m_impl->Regular() != nullptr;
}
float Font::Ascent() const {
    return m_impl->ascent;
}
float Font::Descent() const {
    return m_impl->descent;
}
// Descent is negative, so subtracting it adds the depth below the baseline.
float Font::LineHeight() const {
    return m_impl->ascent - m_impl->descent + m_impl->lineGap;
}

// In ems: 1024 units at a scale of 1/2048 give 0.5, or 0.54 with faked bold.
float Font::Advance(char32_t c, FontStyle style) const {
    const Resolved& r = m_impl->Resolve(c, style);
    if (!r.face)
        return 0.5f;  // nothing loaded: keep layouts from collapsing
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&r.face->info, r.glyph, &advance, &bearing);
    // Thickened glyphs are a little wider, as real bold ones are.
    return advance * r.face->emScale + (r.syntheticBold ? 0.04f : 0.0f);
}

// Glyph numbers mean something only within their own face, so a pair from two faces gets no
// kerning.
float Font::Kerning(char32_t left, char32_t right, FontStyle style) const {
    const Resolved& a = m_impl->Resolve(left, style);
    const Resolved& b = m_impl->Resolve(right, style);
    if (!a.face || a.face != b.face)
        return 0;
    return stbtt_GetGlyphKernAdvance(&a.face->info, a.glyph, b.glyph) * a.face->emScale;
}

// True if a fallback has it too; the missing-glyph box is glyph 0 and doesn't count.
bool Font::HasGlyph(char32_t c) const {
    const Resolved& r = m_impl->Resolve(c, FontStyle::NORMAL);
    return r.face && r.glyph != 0;
}

// Sums ems, then scales: advances of 0.7 and 0.7 with kerning of -0.1 at size 20 give 26. Kerning
// applies between neighbours only, and empty text gives 0.
float Font::MeasureWidth(std::u32string_view text, FontStyle style, float fontSize) const {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        width += Advance(text[i], style);
        if (i + 1 < text.size())
            width += Kerning(text[i], text[i + 1], style);
    }
    return width * fontSize;
}

// Faked bold is baked into the pixels, but faked italic is only flagged in the result, with the
// bitmap left upright.
GlyphBitmap Font::Rasterize(char32_t c, FontStyle style, int pixelSize) {
    // Clamped before the key is made, so all sizes beyond a limit share one entry.
    pixelSize = std::clamp(pixelSize, 1, MAX_RASTER_SIZE);
    const uint64_t key = BitmapKey(c, style, pixelSize);
    if (auto it = m_impl->bitmaps.find(key); it != m_impl->bitmaps.end())
        return it->second;

    GlyphBitmap bitmap;
    bitmap.rasterSize = pixelSize;
    const Resolved& r = m_impl->Resolve(c, style);
    bitmap.syntheticItalic = r.syntheticItalic;
    // Blank glyphs such as the space are cached with zero size and take no atlas room.
    if (!r.face || stbtt_IsGlyphEmpty(&r.face->info, r.glyph)) {
        m_impl->bitmaps.emplace(key, bitmap);
        return bitmap;
    }
    const float scale = r.face->emScale * pixelSize;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box has y pointing down from the baseline: y0 = -18 and y1 = 4 give a height of 22 and a
    // top of 18.
    stbtt_GetGlyphBitmapBox(&r.face->info, r.glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int glyphW = x1 - x0, glyphH = y1 - y0;
    // Faked bold: the coverage smeared sideways by about a twenty-fourth of the em.
    const int thicken = r.syntheticBold ? std::max(1, pixelSize / 24) : 0;
    // Room for the smear: 2 extra columns at 48 pixels, and 1 at 10, where the division gives 0.
    bitmap.width = glyphW + thicken;
    bitmap.height = glyphH;
    bitmap.left = static_cast<float>(x0);
    bitmap.top = static_cast<float>(-y0);
    if (glyphW <= 0 || glyphH <= 0) {
        bitmap.width = bitmap.height = 0;
        m_impl->bitmaps.emplace(key, bitmap);
        return bitmap;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(glyphW) * glyphH);
    stbtt_MakeGlyphBitmap(&r.face->info, coverage.data(), glyphW, glyphH, glyphW, scale, scale,
                          r.glyph);

    int ax = 0, ay = 0;
    if (!m_impl->Place(bitmap.width, bitmap.height, ax, ay)) {
        // The atlas started afresh: what was cached is gone; place again in the empty atlas.
        if (!m_impl->Place(bitmap.width, bitmap.height, ax, ay))
            return GlyphBitmap{};
    }
    bitmap.atlasX = ax;
    bitmap.atlasY = ay;
    // Taken only after Place, which may have replaced the image.
    Image2D& atlas = *m_impl->atlas;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            unsigned char a = 0;
            // Each pixel takes the strongest coverage among itself and the `thicken` pixels to its
            // left: a row of 0, 200 with thicken 1 becomes 0, 200, 200. Only alpha is written, so
            // the colour stays white.
            for (int k = 0; k <= thicken; ++k) {
                const int sx = x - k;
                if (sx >= 0 && sx < glyphW)
                    a = std::max(a, coverage[static_cast<size_t>(y) * glyphW + sx]);
            }
            atlas.rgba[(static_cast<size_t>(ay + y) * atlas.width + ax + x) * 4 + 3] = a;
        }
    }
    ++atlas.version;
    // Stored after placing, since a restart on the way would have cleared the entry.
    m_impl->bitmaps.emplace(key, bitmap);
    return bitmap;
}

// Rasterize can put another image in place, so fetch this after the glyphs needed have been
// rasterized.
std::shared_ptr<const Image2D> Font::Atlas() const {
    return m_impl->atlas;
}
uint32_t Font::AtlasGeneration() const {
    return m_impl->generation;
}

}  // namespace engine
