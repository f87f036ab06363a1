#pragma once

#include "engine/core/Color.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextStyle {
    float fontSize = 14.0f;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    /// Reads <color=#RRGGBB(AA)>…</color> and <b>…</b>; unknown tags stay as text.
    bool richText = true;
};

/// One placed character: pen position on its baseline in the rectangle's local space (y up).
struct PlacedGlyph {
    char32_t codepoint = 0;
    glm::vec2 pen{0.0f};
    Color color;
    bool bold = false;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    /// Visible text of each shown line (tags removed), for tests and dumps.
    std::vector<std::u32string> lines;
    /// Extent of the text without wrapping: widest line, all lines' height.
    glm::vec2 preferredSize{0.0f};
    /// False when a line was cut off at the bottom, a word was broken across lines, or an
    /// unwrapped line runs past the rectangle's sides.
    bool fits = true;
};

/// Lays out `text` in `rect` with linear font metrics (canvas units). `bold` may be null.
TextLayoutResult LayoutText(std::string_view text, Font& regular, Font* bold, const TextStyle& style,
                            const UiRect& rect);

/// UTF-8 to code points (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine
