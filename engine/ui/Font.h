#pragma once

#include "engine/render/TextureStore.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

/// A rasterised glyph in the font's atlas.
struct GlyphBitmap {
    glm::ivec2 size{0};
    /// Pixels from the pen to the bitmap's left edge and from the baseline up to its top.
    glm::ivec2 bearing{0};
    glm::vec2 uv0{0.0f}, uv1{0.0f};
};

/// A system font found through fontconfig ("sans-serif", "sans-serif:bold") and read with
/// FreeType. Layout metrics are linear (unhinted, in ems) so a text wraps the same at every
/// screen size; glyphs are rasterised per pixel size into one atlas texture shared by all fonts.
class Font {
public:
    /// The font matching a fontconfig pattern, loaded once; null when nothing matches.
    static Font* Get(const std::string& pattern);
    ~Font();

    const std::string& File() const { return file_; }
    /// Vertical metrics in ems.
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }
    float LineHeight() const { return lineHeight_; }
    /// Horizontal advance of a code point in ems.
    float Advance(char32_t codepoint);
    float Kerning(char32_t left, char32_t right);
    /// The glyph at `pixelSize`, rasterised on first use (null for an empty glyph).
    const GlyphBitmap* Glyph(char32_t codepoint, int pixelSize);
    /// The glyph atlas shared by every font.
    TextureId Texture() const;
    /// Uploads glyphs added since the last call to the texture store.
    static void Flush();

private:
    struct Impl;
    Font() = default;
    unsigned GlyphIndex(char32_t codepoint);

    std::unique_ptr<Impl> impl_;
    std::string file_;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
    std::unordered_map<char32_t, unsigned> indices_;
    std::unordered_map<unsigned, float> advances_;
    std::unordered_map<std::uint64_t, GlyphBitmap> glyphs_;
    unsigned atlasGeneration_ = 0;
};

} // namespace engine
