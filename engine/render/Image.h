#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// An RGBA8 picture in memory (generated art, screenshots), or a white one that keeps only its
/// alpha (glyph atlases: a quarter of the memory here and on the GPU).
struct Image {
    enum class Format : std::uint8_t { Rgba8, WhiteAlpha8 };
    int width = 0;
    int height = 0;
    /// Rows top to bottom: width * height * 4 bytes, or one (the alpha) for WhiteAlpha8.
    std::vector<std::uint8_t> rgba;
    Format format = Format::Rgba8;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(std::size_t(w) * h * 4, 0) {}
    /// A white picture of the given alpha, one byte a pixel.
    static Image WhiteAlpha(int w, int h, std::vector<std::uint8_t> alpha) {
        Image img;
        img.width = w;
        img.height = h;
        img.rgba = std::move(alpha);
        img.format = Format::WhiteAlpha8;
        return img;
    }
    std::size_t BytesPerPixel() const { return format == Format::Rgba8 ? 4 : 1; }
    /// RGBA pictures only.
    std::uint8_t* Pixel(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* Pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

} // namespace engine
