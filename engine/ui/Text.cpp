/*
 * Turns a label's string and style into textured quads for the UI mesh. Layout() is the hub: it
 * lays the text out in the current rectangle, shrinking the font for best fit, and caches the
 * result under a key of its inputs. PreferredSize(), FittedFontSize() and Populate() all go
 * through it, so they agree on one layout, and Populate() then rasterises the glyphs at screen
 * size.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string Text::UnderscoresToLineBreaks(std::string text) {
    std::replace(text.begin(), text.end(), '_', '\n');
    return text;
}

Font* Text::RegularFont() {
    return Font::Get(fontStyle == FontStyle::Bold ? font + ":bold" : font);
}
Font* Text::BoldFont() {
    return Font::Get(font + ":bold");
}

TextStyle Text::Style() const {
    TextStyle s;
    s.fontSize = fontSize;
    s.color = color;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    return s;
}

const TextLayoutResult& Text::Layout() {
    RectTransform* rt = Rect();
    UiRect r = rt ? rt->Rect() : UiRect{};
    Key key{text_,
            font,
            fontStyle,
            fontSize,
            lineSpacing,
            resizeTextMinSize,
            int(alignment),
            int(horizontalOverflow),
            int(verticalOverflow),
            supportRichText,
            resizeTextForBestFit,
            r.min,
            r.size,
            color};
    // The whole key is compared, so a new field that affects layout must be added to Key too, or
    // stale glyphs stay. Colour counts because each placed glyph stores its own.
    if (hasLayout_ && key == key_) return layout_;
    fittedSize_ = fontSize;
    Font* regular = RegularFont();
    if (!regular) {
        layout_ = {};
    } else {
        TextStyle style = Style();
        layout_ = LayoutText(text_, *regular, BoldFont(), style, r);
        // Step down a point at a time: labels are short, and a few layouts cost little.
        const float floor = std::min(resizeTextMinSize, fontSize);
        // With fontSize 14 and a minimum of 10 this tries 13, 12, 11 and 10; the 0.001 lets a
        // rounded value still reach the minimum. From 14.5 it stops at 10.5, as 9.5 would fall
        // below.
        while (resizeTextForBestFit && !layout_.fits && style.fontSize - 1.0f >= floor - 0.001f) {
            style.fontSize -= 1.0f;
            layout_ = LayoutText(text_, *regular, BoldFont(), style, r);
        }
        fittedSize_ = style.fontSize;
    }
    key_ = std::move(key);
    hasLayout_ = true;
    return layout_;
}

float Text::FittedFontSize() {
    Layout();
    return fittedSize_;
}

glm::vec2 Text::PreferredSize() {
    glm::vec2 p = Layout().preferredSize;
    return p;
}

void Text::Populate(UiMesh& mesh) {
    const TextLayoutResult& layout = Layout();
    Font* regular = RegularFont();
    if (!regular || layout.glyphs.empty()) return;
    Font* bold = BoldFont();
    // Rasterise at the on-screen pixel size so glyphs stay sharp at every scale.
    float screenScale = std::abs(transform().LossyScale().y);
    const float drawnSize = fittedSize_ > 0.0f ? fittedSize_ : fontSize;
    int pixelSize = std::max(1, int(std::lround(drawnSize * screenScale)));
    // Glyph bitmaps are measured in pixels but pens in canvas units: size 14 at scale 1.5
    // rasterises at 21 pixels, so a pixel covers 14/21 of a unit.
    float unitsPerPixel = drawnSize / float(pixelSize);
    mesh.texture = regular->Texture();
    for (const PlacedGlyph& g : layout.glyphs) {
        Font* f = g.bold && bold ? bold : regular;
        const GlyphBitmap* bm = f->Glyph(g.codepoint, pixelSize);
        if (!bm) continue;
        glm::vec2 topLeft = g.pen + glm::vec2(bm->bearing) * unitsPerPixel;
        glm::vec2 size = glm::vec2(bm->size) * unitsPerPixel;
        mesh.AddRect({topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}, bm->uv0, bm->uv1, g.color);
    }
    Font::Flush();
}

} // namespace engine
