/*
 * Finds font files, serves their metrics in ems and packs rasterised glyphs into one coverage
 * atlas shared by every Font. Glyph writes only to the atlas in memory and marks it dirty; the
 * texture receives the pixels in Flush, which therefore has to run after the Glyph calls and
 * before the drawing that needs them. When the atlas is full it is wiped and its generation goes
 * up, and each font drops its cached glyphs on its next Glyph call. Texture coordinates must not
 * be kept across such a restart.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <mutex>

namespace engine {

struct Font::Impl {
    FT_Face face = nullptr;
    // The size last set on the face, which all sizes of this font share; Glyph changes it only
    // when it differs.
    int currentPixelSize = 0;
};

namespace {

constexpr int kAtlasSize = 1024;

// Every font packs into one texture, so a line mixing faces is still one draw.
// Glyphs are white: only their coverage is kept, here and in the texture made from it when
// glyphs were added.
struct SharedAtlas {
    static constexpr int width = kAtlasSize, height = kAtlasSize;
    std::vector<std::uint8_t> alpha = std::vector<std::uint8_t>(std::size_t(width) * height, 0);
    TextureId texture;
    // Glyphs fill a row from left to right, and the next row starts below the tallest one. The
    // one-pixel border and gaps keep sampling at a glyph's edge from picking up its neighbour.
    int cursorX = 1, cursorY = 1, rowHeight = 0;
    // Starts above the 0 that a new Font holds, so 0 always means not yet synchronised.
    unsigned generation = 1;
    bool dirty = false;

    Image Pixels() const { return Image::WhiteAlpha(width, height, alpha); }
};

SharedAtlas& Atlas() {
    static SharedAtlas atlas;
    if (!atlas.texture) atlas.texture = TextureStore::Instance().Add(atlas.Pixels(), "ui/glyphs");
    return atlas;
}

} // namespace

namespace {

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType failed to initialise");
        return l;
    }();
    return lib;
}

// Returns an empty string on failure. Fontconfig picks the closest font it has, so an unknown
// family normally yields a substitute file.
std::string MatchFile(const std::string& pattern) {
    static std::once_flag once;
    std::call_once(once, [] { FcInit(); });
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* f = nullptr;
        // The returned string belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<const char*>(f);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few blocks while parsing its config (even a bare FcInit/FcFini does);
// not ours to fix, and it would fail every sanitized run that draws text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

Font* Font::Get(const std::string& pattern) {
    static std::unordered_map<std::string, std::unique_ptr<Font>> fonts;
    auto it = fonts.find(pattern);
    if (it != fonts.end()) return it->second.get();
    std::unique_ptr<Font> font;
    std::string file = MatchFile(pattern);
    FT_Face face = nullptr;
    if (file.empty() || !Library() || FT_New_Face(Library(), file.c_str(), 0, &face) != 0) {
        Log::Errorf("no font for '{}'", pattern);
    } else {
        font.reset(new Font());
        font->impl_ = std::make_unique<Impl>();
        font->impl_->face = face;
        font->file_ = file;
        // Metrics are in design units: at 2048 per em, an ascender of 1900 becomes about 0.93. The
        // fallback avoids dividing by zero for faces that report no em size.
        float em = float(face->units_per_EM ? face->units_per_EM : 2048);
        font->ascender_ = face->ascender / em;
        font->descender_ = face->descender / em;
        font->lineHeight_ = face->height / em;
    }
    Font* raw = font.get();
    // A failed lookup is stored as null too, so later calls return at once without searching or
    // logging again.
    fonts[pattern] = std::move(font);
    return raw;
}

Font::~Font() {
    // The FreeType library is never shut down here, so faces can still be released when the static
    // font map is destroyed at exit.
    if (impl_ && impl_->face) FT_Done_Face(impl_->face);
}

unsigned Font::GlyphIndex(char32_t cp) {
    auto it = indices_.find(cp);
    if (it != indices_.end()) return it->second;
    // A code point the font lacks gives index 0, the missing-glyph shape, and that result is
    // cached like the others.
    unsigned idx = FT_Get_Char_Index(impl_->face, FT_ULong(cp));
    indices_[cp] = idx;
    return idx;
}

float Font::Advance(char32_t cp) {
    unsigned idx = GlyphIndex(cp);
    auto it = advances_.find(idx);
    if (it != advances_.end()) return it->second;
    float adv = 0.0f;
    FT_Face face = impl_->face;
    // Unscaled loading gives the advance in design units, independent of the pixel size set on the
    // face. A failed load is cached as 0.
    if (FT_Load_Glyph(face, idx, FT_LOAD_NO_SCALE) == 0)
        adv = float(face->glyph->advance.x) / float(face->units_per_EM);
    advances_[idx] = adv;
    return adv;
}

float Font::Kerning(char32_t left, char32_t right) {
    FT_Face face = impl_->face;
    if (!FT_HAS_KERNING(face)) return 0.0f;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face, GlyphIndex(left), GlyphIndex(right), FT_KERNING_UNSCALED, &k) != 0) return 0.0f;
    return float(k.x) / float(face->units_per_EM);
}

TextureId Font::Texture() const {
    return Atlas().texture;
}

const GlyphBitmap* Font::Glyph(char32_t cp, int pixelSize) {
    SharedAtlas& atlas = Atlas();
    if (atlasGeneration_ != atlas.generation) {
        glyphs_.clear();
        atlasGeneration_ = atlas.generation;
    }
    unsigned idx = GlyphIndex(cp);
    // The glyph index sits above the low 16 bits that hold the size: index 36 at 24 pixels gives
    // 36 * 65536 + 24 = 2359320.
    std::uint64_t key = (std::uint64_t(idx) << 16) | std::uint64_t(pixelSize & 0xffff);
    auto it = glyphs_.find(key);
    // A zero-size entry records a glyph with nothing to draw, such as a space, so it is not
    // rasterised again.
    if (it != glyphs_.end()) return it->second.size.x > 0 ? &it->second : nullptr;

    FT_Face face = impl_->face;
    if (impl_->currentPixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
        impl_->currentPixelSize = pixelSize;
    }
    GlyphBitmap g;
    if (FT_Load_Glyph(face, idx, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.size = {int(bm.width), int(bm.rows)};
        g.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
        const int width = SharedAtlas::width, height = SharedAtlas::height;
        // A glyph that could not fit even an empty atlas is treated as empty; the widest that fits
        // is 1022 pixels.
        if (g.size.x + 2 > width || g.size.y + 2 > height) g.size = {0, 0};
        if (g.size.x > 0 && g.size.y > 0) {
            // At cursorX 1000 a glyph 30 wide needs 1031 pixels, so it moves to a new row.
            if (atlas.cursorX + g.size.x + 1 > width) {
                atlas.cursorX = 1;
                atlas.cursorY += atlas.rowHeight + 1;
                atlas.rowHeight = 0;
            }
            if (atlas.cursorY + g.size.y + 1 > height) {
                // Rare: start over rather than move glyphs whose coordinates are in use.
                Log::Warning("glyph atlas full; starting over");
                std::fill(atlas.alpha.begin(), atlas.alpha.end(), std::uint8_t(0));
                atlas.cursorX = atlas.cursorY = 1;
                atlas.rowHeight = 0;
                // Tells the other fonts that their cached coordinates are void; this font clears
                // its own cache right here.
                ++atlas.generation;
                glyphs_.clear();
                atlasGeneration_ = atlas.generation;
            }
            // Source rows are pitch bytes apart, which can be more than the glyph's width.
            for (int y = 0; y < g.size.y; ++y)
                for (int x = 0; x < g.size.x; ++x)
                    atlas.alpha[std::size_t(atlas.cursorY + y) * width + std::size_t(atlas.cursorX + x)] =
                        bm.buffer[y * bm.pitch + x];
            g.uv0 = {float(atlas.cursorX) / width, float(atlas.cursorY) / height};
            g.uv1 = {float(atlas.cursorX + g.size.x) / width, float(atlas.cursorY + g.size.y) / height};
            atlas.cursorX += g.size.x + 1;
            atlas.rowHeight = std::max(atlas.rowHeight, g.size.y);
            atlas.dirty = true;
        }
    }
    // Stored after a possible clear, so the new glyph survives it. Later inserts do not move map
    // elements, so the returned pointer holds until the next clear.
    auto& stored = glyphs_[key] = g;
    return stored.size.x > 0 ? &stored : nullptr;
}

void Font::Flush() {
    SharedAtlas& atlas = Atlas();
    // An update sends the whole atlas, so it is skipped when no glyph was added.
    if (!atlas.dirty) return;
    atlas.dirty = false;
    TextureStore::Instance().Update(atlas.texture, atlas.Pixels());
}

} // namespace engine
