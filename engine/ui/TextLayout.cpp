/*
 * Turns UTF-8 text into glyphs placed in a rectangle. LayoutText() decodes the string, Parse()
 * takes out the tags it knows and leaves one styled run per character, then a greedy pass cuts the
 * runs into lines held as index ranges. A last pass aligns the shown lines and emits a glyph per
 * character, spaces included. Along the way `fits` turns false on a broken word, a cut line or an
 * overrun, so a caller can retry with a smaller font.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte's high bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A
        // stray continuation byte gives 0 and is handled like a sequence cut off by the end of the
        // string.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Masks off the length bits: 0xC3 0xA9 keeps 0x03 from the lead byte, then (0x03 << 6) |
        // 0x29 gives 0xE9.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A bad sequence skips one byte only, so a valid character right after the bad lead byte
        // is still decoded.
        i += ok ? len : 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

struct Run {
    char32_t cp;
    Color color;
    bool bold;
};

// Parses rich-text tags into styled characters.
std::vector<Run> Parse(const std::u32string& text, const TextStyle& style) {
    std::vector<Run> out;
    // A stack with the style's colour at the bottom; a closing tag never pops that one, so back()
    // stays valid when closing tags outnumber opening ones.
    std::vector<Color> colors{style.color};
    int bold = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (style.richText && text[i] == U'<') {
            std::size_t close = text.find(U'>', i);
            if (close != std::u32string::npos) {
                std::string tag = EncodeUtf8(text.substr(i + 1, close - i - 1));
                bool handled = true;
                if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    if (value.size() > 1 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (auto c = Color::FromHex(value))
                        colors.push_back(*c);
                    else
                        handled = false;
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    bold = std::max(0, bold - 1);
                } else {
                    handled = false;
                }
                // A bad colour value or an unknown tag falls through, so its opening bracket and
                // what follows come out as text.
                if (handled) {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back({text[i], colors.back(), bold > 0});
    }
    return out;
}

struct Line {
    std::size_t begin = 0, end = 0; // [begin, end) into runs
    float width = 0;
};

} // namespace

TextLayoutResult LayoutText(std::string_view text, Font& regular, Font* bold, const TextStyle& style,
                            const UiRect& rect) {
    TextLayoutResult result;
    std::vector<Run> runs = Parse(DecodeUtf8(text), style);
    const float size = style.fontSize;
    auto fontOf = [&](const Run& r) -> Font& { return r.bold && bold ? *bold : regular; };
    auto advance = [&](std::size_t i) {
        float a = fontOf(runs[i]).Advance(runs[i].cp) * size;
        // Kerning needs both neighbours in one font, so it is skipped where the weight changes,
        // and also after a newline.
        if (i > 0 && runs[i - 1].bold == runs[i].bold && runs[i - 1].cp != U'\n')
            a += fontOf(runs[i]).Kerning(runs[i - 1].cp, runs[i].cp) * size;
        return a;
    };
    // Trailing spaces don't count, so a wrapped line that ends in the space it broke at is still
    // centred or right-aligned by its visible text.
    auto trimmedWidth = [&](std::size_t b, std::size_t e) {
        while (e > b && runs[e - 1].cp == U' ')
            --e;
        float w = 0;
        for (std::size_t i = b; i < e; ++i)
            w += advance(i);
        return w;
    };

    const bool wrap = style.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = rect.size.x;
    std::vector<Line> lines;
    float unwrappedWidth = 0, lineWidthNoWrap = 0;
    Line line;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].cp == U'\n') {
            line.end = i;
            lines.push_back(line);
            line = {i + 1, i + 1, 0};
            lastSpace = std::string::npos;
            unwrappedWidth = std::max(unwrappedWidth, lineWidthNoWrap);
            lineWidthNoWrap = 0;
            continue;
        }
        float a = advance(i);
        lineWidthNoWrap += a;
        // A space may run past the edge, since trailing ones are trimmed for alignment; the 0.01
        // absorbs rounding. The test on line.begin keeps at least one character per line, so a
        // rectangle narrower than a glyph yields single characters, not empty lines.
        if (wrap && runs[i].cp != U' ' && line.width + a > maxWidth + 0.01f && i > line.begin) {
            // Break after the last space, or inside a word longer than the line.
            std::size_t breakAt = lastSpace != std::string::npos ? lastSpace + 1 : i;
            if (lastSpace == std::string::npos && runs[i - 1].cp != U' ') result.fits = false;
            line.end = breakAt;
            lines.push_back(line);
            line = {breakAt, breakAt, 0};
            lastSpace = std::string::npos;
            // The part of the word carried over is measured again: when "ab cd" overflows at d,
            // the break falls after the space and the new line starts with the width of c before d
            // is added.
            for (std::size_t k = breakAt; k < i; ++k)
                line.width += advance(k);
        }
        if (runs[i].cp == U' ') lastSpace = i;
        line.width += a;
    }
    line.end = runs.size();
    lines.push_back(line);
    unwrappedWidth = std::max(unwrappedWidth, lineWidthNoWrap);

    const float lineHeight = size * regular.LineHeight() * style.lineSpacing;
    result.preferredSize = {unwrappedWidth, lineHeight * float(lines.size())};

    // Splits the anchor value into column and row: 5 gives hFrac 1 and vFrac 0.5, so right-aligned
    // and vertically centred.
    int a = static_cast<int>(style.alignment);
    float hFrac = (a % 3) * 0.5f, vFrac = (a / 3) * 0.5f;
    std::size_t shown = lines.size();
    // A partly visible line is dropped: a height of 50 with a lineHeight of 20 shows 2 lines.
    if (style.verticalOverflow == VerticalWrapMode::Truncate)
        shown = std::min(shown, std::size_t(std::max(0.0f, (rect.size.y + 0.01f) / lineHeight)));
    if (shown < lines.size()) result.fits = false;
    if (style.verticalOverflow == VerticalWrapMode::Overflow && result.preferredSize.y > rect.size.y + 0.01f)
        result.fits = false;
    if (!wrap && unwrappedWidth > maxWidth + 0.01f) result.fits = false;
    float blockHeight = lineHeight * float(shown);
    // The shown lines move as one block, with vFrac of the spare height above it. Under Overflow
    // the spare height can be negative, so centred text sticks out evenly above and below.
    float top = rect.Max().y - (rect.size.y - blockHeight) * vFrac;
    for (std::size_t l = 0; l < shown; ++l) {
        const Line& ln = lines[l];
        float width = trimmedWidth(ln.begin, ln.end);
        float x = rect.min.x + (rect.size.x - width) * hFrac;
        float baseline =
            top - float(l) * lineHeight - (lineHeight - size * regular.LineHeight()) * 0.5f - size * regular.Ascender();
        std::u32string visible;
        for (std::size_t i = ln.begin; i < ln.end; ++i) {
            result.glyphs.push_back({runs[i].cp, {x, baseline}, runs[i].color, runs[i].bold});
            visible.push_back(runs[i].cp);
            x += advance(i);
        }
        while (!visible.empty() && visible.back() == U' ')
            visible.pop_back();
        result.lines.push_back(std::move(visible));
    }
    return result;
}

} // namespace engine
