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
        ASSERT_NE(font, nullptr) << "fontconfig found no sans-serif font";
        bold = Font::Get("sans-serif:bold");
    }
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
        style.fontSize = 20;
        return LayoutText(text, *font, bold, style, UiRect{{0, -500}, {width, 500}});
    }
    Font* font = nullptr;
    Font* bold = nullptr;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOverlongWords) {
    float fits = Width(U"Hello world", 20) + 2;
    EXPECT_EQ(Lines(Run("Hello world again", fits)), (std::vector<std::string>{"Hello world", "again"}));
    EXPECT_EQ(Lines(Run("Hello_world", 1000)), (std::vector<std::string>{"Hello_world"}));
    EXPECT_EQ(Lines(Run(Text::UnderscoresToLineBreaks("Hello_world"), 1000)),
              (std::vector<std::string>{"Hello", "world"}));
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
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[0].color, Color::White());
    EXPECT_EQ(r.glyphs[2].color, Color(1, 0, 0, 1));
    EXPECT_EQ(r.glyphs[3].color, Color::White());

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
    EXPECT_NEAR(r.glyphs.front().pen.x, 300 - w, 0.01f);

    style.alignment = TextAnchor::MiddleCenter;
    style.fontSize = 20;
    float line = 20 * font->LineHeight();
    auto three = LayoutText("a\nb\nc", *font, bold, style, UiRect{{0, 0}, {100, line * 2.5f}});
    EXPECT_EQ(three.lines.size(), 2u) << "the third line does not fit and is cut";
    EXPECT_NEAR(three.preferredSize.y, line * 3, 0.01f);
}

using TextDrawing = UiFixture;

TEST_F(TextDrawing, TextDrawsGlyphsAndOutlineCopiesWithTheirOwnAlpha) {
    RectTransform* rt = Element("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->fontSize = 30;
    text->SetText("Hi");
    w.Step();
    std::size_t plain = canvas->DrawList().vertices.size();
    EXPECT_EQ(plain, 8u) << "two glyph quads";
    EXPECT_EQ(text->text(), "Hi");

    auto* outline = rt->gameObject().AddComponent<Outline>();
    outline->effectColor = Color(0, 0, 0, 0.25f);
    text->color.a = 0.5f;
    w.Step();
    const auto& v = canvas->DrawList().vertices;
    ASSERT_EQ(v.size(), 5 * plain);
    EXPECT_FLOAT_EQ(v.front().color.a, 0.125f) << "outline alpha times the text's";
    EXPECT_FLOAT_EQ(v.back().color.a, 0.5f);
    EXPECT_NE(canvas->DrawList().commands.front().texture, TextureId{});
}

} // namespace engine::test
