/*
 * Checks text in two stages: LayoutText on its own, then the Text component on a canvas. The
 * layout tests feed strings and a box to LayoutText and inspect the lines, glyphs, preferred size
 * and fits flag it returns. The drawing tests go through Text, which can pick a smaller font size
 * first, and end at the canvas's vertices. Expected widths are worked out from the font's own
 * advances, because the installed sans-serif font differs between machines.
 */
#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::test {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Get("sans-serif");
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // font without a check.
        ASSERT_NE(font, nullptr) << "fontconfig found no sans-serif font";
        bold = Font::Get("sans-serif:bold");
    }
    // Adds up the advances, which are stored per unit of font size: an advance of 0.5 at size 20
    // adds 10.
    float Width(const std::u32string& s, float size) {
        float w = 0;
        for (char32_t c : s)
            w += font->Advance(c) * size;
        return w;
    }
    std::vector<std::string> Lines(const TextLayoutResult& r) {
        std::vector<std::string> out;
        for (auto& l : r.lines)
            out.push_back(EncodeUtf8(l));
        return out;
    }
    TextLayoutResult Run(const std::string& text, float width, TextStyle style = {}) {
        // Overrides whatever size the caller's style holds, to agree with the 20 passed to Width.
        // The box is 1000 high, so these short texts are shaped by width and not cut at the
        // bottom.
        style.fontSize = 20;
        return LayoutText(text, *font, bold, style, UiRect{{0, -500}, {width, 500}});
    }
    Font* font = nullptr;
    Font* bold = nullptr;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOverlongWords) {
    // The 2 spare units absorb rounding while leaving no room for another word.
    float fits = Width(U"Hello world", 20) + 2;
    EXPECT_EQ(Lines(Run("Hello world again", fits)), (std::vector<std::string>{"Hello world", "again"}));
    EXPECT_EQ(Lines(Run("Hello_world", 1000)), (std::vector<std::string>{"Hello_world"}));
    // An underscore is no place to wrap by itself; it has to be turned into a line break before
    // layout.
    EXPECT_EQ(Lines(Run(Text::UnderscoresToLineBreaks("Hello_world"), 1000)),
              (std::vector<std::string>{"Hello", "world"}));
    // No space to wrap at, so the word is split wherever the next letter would pass the width of
    // three.
    float narrow = Width(U"abc", 20) + 1;
    EXPECT_EQ(Lines(Run("abcdefg", narrow)), (std::vector<std::string>{"abc", "def", "g"}));

    TextStyle noWrap;
    noWrap.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lines(Run("Hello world again", fits, noWrap)), (std::vector<std::string>{"Hello world again"}));
}

TEST_F(TextLayoutTest, ColourTagsColourTheirCharactersOnly) {
    TextStyle style;
    style.color = Color::White();
    auto r = Run("4/<color=#FF0000FF>5</color>!", 1000, style);
    ASSERT_EQ(Lines(r), std::vector<std::string>{"4/5!"});
    // Tags produce no glyphs, so the indices follow the visible text: 0 is '4', 1 is '/', 2 is '5'
    // and 3 is '!'.
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[0].color, Color::White());
    EXPECT_EQ(r.glyphs[2].color, Color(1, 0, 0, 1));
    EXPECT_EQ(r.glyphs[3].color, Color::White());

    // The bad opening tag is shown as plain text, yet the closing tag is still swallowed.
    EXPECT_EQ(Lines(Run("a<color=oops>b</color>", 1000)), std::vector<std::string>{"a<color=oops>b"})
        << "malformed tags stay visible";
    TextStyle plain;
    plain.richText = false;
    EXPECT_EQ(Lines(Run("<b>x</b>", 1000, plain)), std::vector<std::string>{"<b>x</b>"});
    auto b = Run("<b>x</b>y", 1000);
    ASSERT_EQ(b.glyphs.size(), 2u);
    EXPECT_TRUE(b.glyphs[0].bold);
    EXPECT_FALSE(b.glyphs[1].bold);
}

TEST_F(TextLayoutTest, AlignmentAndTruncation) {
    TextStyle style;
    style.alignment = TextAnchor::UpperRight;
    auto r = Run("ab", 300, style);
    float w = Width(U"ab", 20);
    // Right alignment puts the end of the text at 300, so the first pen position is 300 less the
    // text's width.
    EXPECT_NEAR(r.glyphs.front().pen.x, 300 - w, 0.01f);

    style.alignment = TextAnchor::MiddleCenter;
    // Run sets the size on its own copy of the style, so it has to be set here for the direct
    // call.
    style.fontSize = 20;
    float line = 20 * font->LineHeight();
    // Calls LayoutText directly because Run's tall box would hide the cut. Room for 2.5 lines
    // shows two whole ones, while preferredSize still counts three.
    auto three = LayoutText("a\nb\nc", *font, bold, style, UiRect{{0, 0}, {100, line * 2.5f}});
    EXPECT_EQ(three.lines.size(), 2u) << "the third line does not fit and is cut";
    EXPECT_NEAR(three.preferredSize.y, line * 3, 0.01f);
}

TEST_F(TextLayoutTest, FitsOnlyWhenNothingIsCutOrBroken) {
    const float line = 20 * font->LineHeight();
    const float two = Width(U"Hello world", 20) + 2;
    struct Case {
        const char* what;
        std::string text;
        float width, height;
        HorizontalWrapMode h;
        VerticalWrapMode v;
        bool fits;
    };
    // Each failing case breaks one rule and leaves slack elsewhere: the broken word has five lines
    // of height, and the unwrapped line has three. The two cases at 1.5 lines differ in vertical
    // mode alone, showing that spilling over the bottom counts as not fitting, just like being
    // cut. The first case is exactly one line high, so a box filled to the edge still fits.
    const std::vector<Case> cases = {
        {"one line with room", "Hello", 1000, line, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, true},
        {"wrapped at a space, both lines shown", "Hello world again", two, line * 2.1f, HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate, true},
        {"second line cut off", "Hello world again", two, line * 1.5f, HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate, false},
        {"second line runs past the bottom", "Hello world again", two, line * 1.5f, HorizontalWrapMode::Wrap,
         VerticalWrapMode::Overflow, false},
        {"a word broken across lines", "abcdefg", Width(U"abc", 20) + 1, line * 5, HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate, false},
        {"unwrapped line past the side", "Hello world again", two, line * 3, HorizontalWrapMode::Overflow,
         VerticalWrapMode::Truncate, false},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = 20;
        style.horizontalOverflow = c.h;
        style.verticalOverflow = c.v;
        auto r = LayoutText(c.text, *font, bold, style, UiRect{{0, 0}, {c.width, c.height}});
        EXPECT_EQ(r.fits, c.fits) << c.what;
    }
}

using TextDrawing = UiFixture;

TEST_F(TextDrawing, BestFitShrinksALabelUntilItsWholeTextFits) {
    // The same bold face the label uses, so the widths measured below match what it lays out.
    Font* font = Font::Get("sans-serif:bold");
    ASSERT_NE(font, nullptr);
    const float boxWidth = 200, boxHeight = 50;
    RectTransform* rt = Element("Name", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {boxWidth, boxHeight});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->fontStyle = FontStyle::Bold;
    text->fontSize = 26;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 14;
    struct Case {
        std::string text;
        bool shrinks;
    };
    // With 50 units of height, two lines get 25 each, so a label that wraps has to shrink if its
    // line height at size 26 is more than that.
    const std::vector<Case> cases = {
        {"Speed", false},
        {"Movement speed", true},
        {"Underwater movement speed", true},
        {"Extraordinarily long upgrade name here", true},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        const TextLayoutResult& r = text->Layout();
        // Read after Layout, which settles the size for the new text.
        const float size = text->FittedFontSize();
        EXPECT_TRUE(r.fits) << c.text << " at " << size;
        EXPECT_GE(size, text->resizeTextMinSize) << c.text;
        EXPECT_EQ(size < text->fontSize, c.shrinks) << c.text << " at " << size;
        std::string shown;
        // Wrapping drops the space at the break, so joining the lines with one space gives back
        // the text. A word split across lines would gain a space and a cut line would lose words;
        // both fail the comparison.
        for (const auto& l : r.lines)
            shown += (shown.empty() ? "" : " ") + EncodeUtf8(l);
        EXPECT_EQ(shown, c.text) << "every word shown";
        for (const auto& l : r.lines) {
            float w = 0;
            for (char32_t ch : l)
                w += font->Advance(ch) * size;
            EXPECT_LE(w, boxWidth + 0.5f) << c.text;
        }
    }

    // One word with no space to wrap at, too wide for the box even at size 14.
    text->SetText("Pneumonoultramicroscopicsilicovolcanoconiosis");
    text->Layout();
    EXPECT_FLOAT_EQ(text->FittedFontSize(), 14) << "stops at its smallest size";
    text->resizeTextForBestFit = false;
    text->SetText("Underwater movement speed");
    EXPECT_FALSE(text->Layout().fits);
    EXPECT_FLOAT_EQ(text->FittedFontSize(), 26) << "without best fit the authored size stays";
}

TEST_F(TextDrawing, TextDrawsGlyphsAndOutlineCopiesWithTheirOwnAlpha) {
    RectTransform* rt = Element("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->fontSize = 30;
    text->SetText("Hi");
    w.Step();
    // The count is copied out now because the next Step rebuilds the draw list.
    std::size_t plain = canvas->DrawList().vertices.size();
    EXPECT_EQ(plain, 8u) << "two glyph quads";
    EXPECT_EQ(text->text(), "Hi");

    auto* outline = rt->gameObject().AddComponent<Outline>();
    outline->effectColor = Color(0, 0, 0, 0.25f);
    text->color.a = 0.5f;
    w.Step();
    const auto& v = canvas->DrawList().vertices;
    // The text itself plus four outline copies: 5 * 8 = 40 vertices.
    ASSERT_EQ(v.size(), 5 * plain);
    // The outline comes first in the list, so it is drawn beneath the text: 0.25 * 0.5 = 0.125 at
    // the front, the text's own 0.5 at the back.
    EXPECT_FLOAT_EQ(v.front().color.a, 0.125f) << "outline alpha times the text's";
    EXPECT_FLOAT_EQ(v.back().color.a, 0.5f);
    EXPECT_NE(canvas->DrawList().commands.front().texture, TextureId{});
}

} // namespace engine::test
