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
            int(alignment),
            int(horizontalOverflow),
            int(verticalOverflow),
            supportRichText,
            r.min,
            r.size,
            color};
    if (hasLayout_ && key == key_) return layout_;
    Font* regular = RegularFont();
    if (!regular) {
        layout_ = {};
    } else {
        layout_ = LayoutText(text_, *regular, BoldFont(), Style(), r);
    }
    key_ = std::move(key);
    hasLayout_ = true;
    return layout_;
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
    int pixelSize = std::max(1, int(std::lround(fontSize * screenScale)));
    float unitsPerPixel = fontSize / float(pixelSize);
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
