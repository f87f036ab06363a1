/*
 * Ties the UI's C++ types to the strings that content uses: component and record keys are paired
 * with a member pointer or a getter and setter, enum names with a value. RegisterUiTypes is the
 * entry point; it registers the enums, then the rectangle, canvas and mask components, and leaves
 * graphics, controls and layout to the helpers. Within a family the base is registered ahead of
 * the types that name it in Base. The strings stand apart from the C++ names, so renaming a member
 * can leave its key alone, while editing a string changes what content has to spell.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WorldAnchor.h"

namespace engine {

namespace {

// Each call gives one enum its table of names and values; the enum is identified by the template
// argument, not by a string. An enumerator added to a header also needs a pair here, or content
// has no name for it.
void RegisterEnums() {
    RegisterEnum<RenderMode>(
        {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    RegisterEnum<ScaleMode>(
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    RegisterEnum<ImageType>(
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial360", FillMethod::Radial360}});
    // Names put the row before the column, giving 3 rows x 3 columns = 9 pairs, from UpperLeft to
    // LowerRight.
    RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
    RegisterEnum<HorizontalWrapMode>({{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    // Overflow is also a name in HorizontalWrapMode. The two do not clash, because each table
    // belongs to its own enum type.
    RegisterEnum<VerticalWrapMode>(
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    RegisterEnum<FontStyle>({{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    RegisterEnum<Transition>({{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    RegisterEnum<MovementType>({{"Unrestricted", MovementType::Unrestricted},
                                {"Elastic", MovementType::Elastic},
                                {"Clamped", MovementType::Clamped}});
    RegisterEnum<GridConstraint>({{"Flexible", GridConstraint::Flexible},
                                  {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                  {"FixedRowCount", GridConstraint::FixedRowCount}});
    RegisterEnum<FitMode>({{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
}

// The order follows inheritance: LayoutGroup, then HorizontalOrVerticalLayoutGroup, then the
// horizontal and vertical groups. Moving a derived type above its base would make Base name a type
// that is not registered yet.
void RegisterLayout() {
    RegisterRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    RegisterComponent<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    RegisterComponent<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    // Neither this group nor the vertical one adds a key. Their chain runs through
    // HorizontalOrVerticalLayoutGroup (spacing and four child flags) to LayoutGroup (padding and
    // childAlignment), which is 5 + 2 = 7 keys along the way.
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    // Built on LayoutGroup directly, so spacing is the grid's own member, bound separately from
    // the spacing of HorizontalOrVerticalLayoutGroup.
    RegisterComponent<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    RegisterComponent<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
    RegisterComponent<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// Graphic must come before Image and Text, and Shadow before Outline, since the later types name
// the earlier ones as their base.
void RegisterGraphics() {
    RegisterComponent<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // Content knows this component as Image although the class is UiImage. The sprite is a
    // property, so writing it runs SetSpriteName, while the other keys are bound straight to
    // members and run no code of the image.
    RegisterComponent<UiImage>("Image")
        .Base<Graphic>()
        .Property("sprite", &UiImage::SpriteName, &UiImage::SetSpriteName)
        .Field("imageType", &UiImage::type) // "type" names the component in content
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("preserveAspect", &UiImage::preserveAspect);
    // Only the string itself goes through a setter, SetText. The font, size, wrapping and best-fit
    // keys are stored directly in their members.
    RegisterComponent<Text>("Text")
        .Base<Graphic>()
        .Property("text", &Text::text, &Text::SetText)
        .Field("font", &Text::font)
        .Field("fontStyle", &Text::fontStyle)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize);
    RegisterComponent<Shadow>("Shadow")
        .Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
    // Adds no key of its own; it is set up through the three Shadow keys.
    RegisterComponent<Outline>("Outline").Base<Shadow>();
}

void RegisterControls() {
    // A record rather than a component: the colours form a value held inside another type, not
    // something attached to an object.
    RegisterRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);
    RegisterComponent<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
    // No key is added to those of Selectable. The click event is not bound here; code subscribes
    // to onClick at run time, as ActionBubbleFUI does.
    RegisterComponent<Button>("Button").Base<Selectable>();
    // A write to isOn runs SetIsOnWithoutNotify instead of storing the flag directly, so swapping
    // in a different setter would change what happens when content is loaded.
    RegisterComponent<Toggle>("Toggle")
        .Base<Selectable>()
        .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Toggle::graphic);
    RegisterComponent<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

} // namespace

// Enums go first so that their names are known before any component that may hold such a value is
// registered. The three helpers can run in any order among themselves, as no Base in one of them
// refers to a type from another.
void RegisterUiTypes() {
    RegisterEnums();
    // Every key here goes through a getter and setter rather than a member pointer, so the
    // component gets to act on each write. Binding a member directly would bypass that.
    RegisterComponent<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
    RegisterComponent<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("planeDistance", &Canvas::planeDistance);
    RegisterComponent<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("matchByAspect", &CanvasScaler::matchByAspect)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
    // Selectable has an interactable key as well. Keys belong to the type they are registered on,
    // so the two are separate settings.
    RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    RegisterComponent<RectMask>("RectMask");
    // RectMask has to be registered on the line before, because Mask names it as its base and adds
    // just showMaskGraphic.
    RegisterComponent<Mask>("Mask").Base<RectMask>().Field("showMaskGraphic", &Mask::showMaskGraphic);
    RegisterGraphics();
    RegisterControls();
    RegisterLayout();
    // The projection override and the shown flag are left out on purpose of content: the first is
    // a callable that code assigns, the second is recomputed by every Place.
    RegisterComponent<WorldAnchor>("WorldAnchor")
        .Field("target", &WorldAnchor::target)
        .Field("worldOffset", &WorldAnchor::worldOffset)
        .Field("screenOffset", &WorldAnchor::screenOffset);
}

} // namespace engine
