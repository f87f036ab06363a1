/*
 * Feeds JSON through the type registry into live UI components and checks that the named fields
 * arrive. RegisterUiTypes has to run first, because the registry does the reading. Problems are
 * collected in a LoadContext and not thrown, so the test asks the context whether loading went
 * well.
 */
#include "UiFixture.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine::test {

using UiContent = UiFixture;

TEST_F(UiContent, ContentSetsRectTextAndImageFieldsByName) {
    RegisterUiTypes();
    auto& reg = TypeRegistry::Instance();
    // Parented to the canvas so that the stretched anchors below have a width to stretch across.
    GameObject* g = w->CreateObject("Title", canvasObject);
    auto* rt = g->AddComponent<RectTransform>();
    auto* text = g->AddComponent<Text>();
    auto* img = w->CreateObject("Icon", canvasObject)->AddComponent<UiImage>();
    LoadContext ctx;
    reg.ReadComponent(*rt, Json::parse(R"({"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],
        "sizeDelta":[-20,80],"anchoredPosition":[0,-30]})"),
                      ctx);
    reg.ReadComponent(*text, Json::parse(R"({"text":"Level <color=#FFCC00FF>3</color>","fontSize":36,
        "alignment":"MiddleCenter","color":"#102030FF","fontStyle":"Bold"})"),
                      ctx);
    reg.ReadComponent(*img, Json::parse(R"({"sprite":"icons/coin","imageType":"Filled","fillMethod":"Horizontal",
        "fillAmount":0.5,"raycastTarget":false})"),
                      ctx);
    ASSERT_TRUE(ctx.Ok()) << ctx.ErrorText();
    w.Step();
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(0, -30));
    // Anchors from 0 to 1 span the 720-wide canvas, and the size delta of -20 leaves 700.
    // Vertically the anchors coincide, so the height is the plain 80.
    EXPECT_EQ(rt->Size(), glm::vec2(700, 80));
    // The text keeps its colour tags; they are interpreted at layout.
    EXPECT_EQ(text->text(), "Level <color=#FFCC00FF>3</color>");
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->fontStyle, FontStyle::Bold);
    EXPECT_EQ(img->SpriteName(), "icons/coin");
    EXPECT_EQ(img->type, ImageType::Filled);
    EXPECT_FALSE(img->raycastTarget);

    // A separate context keeps this expected error apart from the successful load. An unknown enum
    // name is reported as an error.
    LoadContext bad;
    reg.ReadComponent(*img, Json::parse(R"({"fillMethod":"Spiral"})"), bad);
    EXPECT_FALSE(bad.Ok());
    // Content refers to components by these strings, so renaming a registered type fails here.
    for (const char* name : {"Canvas", "CanvasScaler", "Button", "Toggle", "ScrollRect", "CanvasGroup", "Mask",
                             "RectMask", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "Outline",
                             "Shadow", "WorldAnchor", "ContentSizeFitter", "LayoutElement"})
        EXPECT_NE(reg.Find(std::string_view(name)), nullptr) << name;
}

} // namespace engine::test
