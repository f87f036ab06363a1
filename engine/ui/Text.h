#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine {

class Font;

enum class FontStyle { Normal, Bold };

/// A label: system font, size, colour, alignment, wrapping and rich-text colour tags.
class Text : public Graphic {
public:
    /// Fontconfig family ("sans-serif"); the bold style appends ":bold".
    std::string font = "sans-serif";
    FontStyle fontStyle = FontStyle::Normal;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    /// Shrinks the font, down to `resizeTextMinSize`, until the text fits its rectangle:
    /// no line cut off at the bottom and no word broken across lines.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10.0f;

    Text() { raycastTarget = false; }

    std::string text() const { return text_; }
    const std::string* DisplayText() const override { return &text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Turns every "_" into a line break (titles authored on one line).
    static std::string UnderscoresToLineBreaks(std::string text);

    /// Lays the text out in the current rectangle (cached while nothing changed).
    const TextLayoutResult& Layout();
    /// Unwrapped width, and the height of the text wrapped at the current width.
    glm::vec2 PreferredSize() override;
    /// The size the text is drawn at: `fontSize`, or smaller when best fit shrank it.
    float FittedFontSize();
    void Populate(UiMesh& mesh) override;

private:
    Font* RegularFont();
    Font* BoldFont();
    TextStyle Style() const;

    std::string text_;
    TextLayoutResult layout_;
    struct Key {
        std::string text, font;
        FontStyle fontStyle;
        float fontSize, lineSpacing, minSize;
        int alignment, hWrap, vWrap;
        bool rich, bestFit;
        glm::vec2 rectMin, rectSize;
        Color color;
        bool operator==(const Key&) const = default;
    };
    Key key_{};
    bool hasLayout_ = false;
    float fittedSize_ = 0.0f;
};

} // namespace engine
