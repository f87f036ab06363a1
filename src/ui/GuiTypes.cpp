/*
 * Describes the UI components to the engine's registry, giving each class a name and listing the
 * members exposed under names of their own. One function does it all in a single pass: it first
 * runs the registrations of other groups, then adds enums, a record and components. Classes that
 * extend another registered class name it through Base, so shared fields are listed once, at the
 * base. Within this function a base, enum or record comes before the components that build on it.
 */
#include "src/ui/GuiTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/audio/AudioManagerTypes.h"
#include "src/core/CoreTypes.h"
#include "src/services/ServiceTypes.h"
#include "src/ui/AutoMatchCanvas.h"
#include "src/ui/BGLoop.h"
#include "src/ui/BaseGUI.h"
#include "src/ui/BasePopupGUI.h"
#include "src/ui/BonusItemView.h"
#include "src/ui/BouncingAnim.h"
#include "src/ui/ButtonScale.h"
#include "src/ui/ClockWiseAnimation.h"
#include "src/ui/CoinBar.h"
#include "src/ui/ComboEffect.h"
#include "src/ui/FadingSpriteRenderer.h"
#include "src/ui/GUIAnim.h"
#include "src/ui/GUIController.h"
#include "src/ui/GUIScaleAnim.h"
#include "src/ui/GetPointBar.h"
#include "src/ui/HighlightAnimation.h"
#include "src/ui/InventoryGUI.h"
#include "src/ui/JumpAndShakeAnim.h"
#include "src/ui/JumpIcon.h"
#include "src/ui/LoadingTextAnim.h"
#include "src/ui/LoopingAnim.h"
#include "src/ui/MoveShowUI.h"
#include "src/ui/NoInternetGUI.h"
#include "src/ui/NotificationAnim.h"
#include "src/ui/ObjectsScaleUpAnim.h"
#include "src/ui/PlayGUI.h"
#include "src/ui/ProgressFillAnim.h"
#include "src/ui/ScaleAnim.h"
#include "src/ui/ScaleObject.h"
#include "src/ui/SettingGUI.h"
#include "src/ui/SettingToggle.h"
#include "src/ui/SingleAnimation.h"
#include "src/ui/SlideAnim.h"
#include "src/ui/SpinningAnim.h"
#include "src/ui/SpringAnimation.h"
#include "src/ui/ToggleButton.h"
#include "src/ui/YoYoAnimation.h"
#include "src/ui/follow/FollowTypes.h"

namespace game {

// Each Field call pairs a string with a member pointer. The compiler checks the pointer but not
// the string, so renaming a member breaks the build, while changing a string silently changes the
// name by which the field is known. Here each string equals its member's name, including capitals
// and unusual spellings. A new exposed member needs its own line here.
void RegisterGuiTypes() {
    // These four calls come first so that the types of the other groups are registered before the
    // screens that rely on them.
    BrivoExtension::Common::RegisterCoreTypes();
    RegisterAudioManagerTypes();
    RegisterServiceTypes();
    RegisterFollowTypes();
    using engine::RegisterComponent;
    // Ties the enum's values to text names; it stands ahead of BaseGUI, which has the
    // openSoundType field.
    engine::RegisterEnum<PlaySoundType>({{"All", PlaySoundType::All}, {"Random", PlaySoundType::Random}});
    // Has no fields of its own but must be registered, since GUIScaleAnim, ObjectsScaleUpAnim and
    // SlideAnim name it as their base.
    RegisterComponent<GUIAnim>("GUIAnim");
    // Growing and shrinking have separate times and eases, so one can be tuned without touching
    // the other.
    RegisterComponent<GUIScaleAnim>("GUIScaleAnim")
        .Base<GUIAnim>()
        .Field("target", &GUIScaleAnim::target)
        .Field("dontNeedCloseAnimation", &GUIScaleAnim::dontNeedCloseAnimation)
        .Field("startScale", &GUIScaleAnim::startScale)
        .Field("timeScaleUp", &GUIScaleAnim::timeScaleUp)
        .Field("timeScaleDown", &GUIScaleAnim::timeScaleDown)
        .Field("scaleUpEase", &GUIScaleAnim::scaleUpEase)
        .Field("scaleDownEase", &GUIScaleAnim::scaleDownEase);
    // The sound fields listed here reach SettingGUI through BasePopupGUI, so neither of those
    // repeats them.
    RegisterComponent<BaseGUI>("BaseGUI")
        .Field("openSoundType", &BaseGUI::openSoundType)
        .Field("openSounds", &BaseGUI::openSounds);
    // The middle link of the chain from BaseGUI to SettingGUI; closeButtons is the one field it
    // adds.
    RegisterComponent<BasePopupGUI>("BasePopupGUI").Base<BaseGUI>().Field("closeButtons", &BasePopupGUI::closeButtons);
    // autoPlay is listed once here for the components that name LoopingAnim as base.
    // JumpAndShakeAnim, NotificationAnim and BouncingAnim have no such base and list their own.
    RegisterComponent<LoopingAnim>("LoopingAnim").Field("autoPlay", &LoopingAnim::autoPlay);
    // The string "parttern" follows the member letter for letter; whatever looks the field up by
    // name has to use the same spelling.
    RegisterComponent<LoadingTextAnim>("LoadingTextAnim")
        .Base<LoopingAnim>()
        .Field("mainText", &LoadingTextAnim::mainText)
        .Field("prefix", &LoadingTextAnim::prefix)
        .Field("parttern", &LoadingTextAnim::parttern)
        .Field("loop", &LoadingTextAnim::loop)
        .Field("time", &LoadingTextAnim::time);
    // Adds only its image and duration; autoPlay comes with the base.
    RegisterComponent<ProgressFillAnim>("ProgressFillAnim")
        .Base<LoopingAnim>()
        .Field("fillImage", &ProgressFillAnim::fillImage)
        .Field("timeDo", &ProgressFillAnim::timeDo);
    RegisterComponent<CoinBar>("CoinBar").Field("coinText", &CoinBar::coinText);
    // InventoryGUI holds a reference to this component and starts its coin flight with a start
    // position and a count of at most 5.
    RegisterComponent<GetPointBar>("GetPointBar")
        .Field("icon", &GetPointBar::icon)
        .Field("iconPrefab", &GetPointBar::iconPrefab)
        .Field("jumpPower", &GetPointBar::jumpPower)
        .Field("jumpRange", &GetPointBar::jumpRange)
        .Field("timeIncrease", &GetPointBar::timeIncrease)
        .Field("totalTimeRoot", &GetPointBar::totalTimeRoot);
    // Either reference may stay unset: without the bar, EarnMoney credits at once, and without a
    // position the coins start at the overlay itself. The flight list, the subscription and the
    // in-flight total are run-time state and are not exposed.
    RegisterComponent<InventoryGUI>("InventoryGUI")
        .Field("getMoneyBar", &InventoryGUI::getMoneyBar)
        .Field("getMoneyPosition", &InventoryGUI::getMoneyPosition);
    // Its base belongs to BrivoExtension::Common and is not registered by name in this function.
    RegisterComponent<BonusItemView>("BonusItemView")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("iconImage", &BonusItemView::iconImage)
        .Field("fillImage", &BonusItemView::fillImage)
        .Field("timeText", &BonusItemView::timeText);
    // No Base is named here, so the sound fields of BaseGUI are not part of this registration,
    // unlike that of SettingGUI.
    RegisterComponent<PlayGUI>("PlayGUI")
        .Field("SettingButton", &PlayGUI::SettingButton)
        .Field("shopButton", &PlayGUI::shopButton)
        .Field("dailyQuestButton", &PlayGUI::dailyQuestButton)
        .Field("levelText", &PlayGUI::levelText)
        .Field("bonusItemParent", &PlayGUI::bonusItemParent)
        .Field("bonusItemPrefab", &PlayGUI::bonusItemPrefab);
    // Takes closeButtons from BasePopupGUI and the opening sounds from BaseGUI; only its own
    // buttons and sprites are listed.
    RegisterComponent<SettingGUI>("SettingGUI")
        .Base<BasePopupGUI>()
        .Field("joyStickButton", &SettingGUI::joyStickButton)
        .Field("soundButton", &SettingGUI::soundButton)
        .Field("musicButton", &SettingGUI::musicButton)
        .Field("vibrateButton", &SettingGUI::vibrateButton)
        .Field("antiAliasButton", &SettingGUI::antiAliasButton)
        .Field("buttonSprites", &SettingGUI::buttonSprites);
    // Registered without a base, so neither closeButtons nor the opening sounds belong to it here.
    RegisterComponent<NoInternetGUI>("NoInternetGUI")
        .Field("popup", &NoInternetGUI::popup)
        .Field("timeDelay", &NoInternetGUI::timeDelay);
    // Empty apart from its name; it is here as the base of SpringAnimation.
    RegisterComponent<SingleAnimation>("SingleAnimation");
    RegisterComponent<SpringAnimation>("SpringAnimation")
        .Base<SingleAnimation>()
        .Field("timeScaleUp", &SpringAnimation::timeScaleUp)
        .Field("timeScaleDown", &SpringAnimation::timeScaleDown)
        .Field("originalScale", &SpringAnimation::originalScale)
        .Field("scaleUp", &SpringAnimation::scaleUp);
    // The name timeDo recurs in several looping animations. Each line points at that class's own
    // member, so changing one leaves the others alone.
    RegisterComponent<ClockWiseAnimation>("ClockWiseAnimation")
        .Base<LoopingAnim>()
        .Field("timeDo", &ClockWiseAnimation::timeDo)
        .Field("angle", &ClockWiseAnimation::angle)
        .Field("ease", &ClockWiseAnimation::ease);
    RegisterComponent<ButtonScale>("ButtonScale")
        .Field("zoomInScale", &ButtonScale::zoomInScale)
        .Field("zoomSpeed", &ButtonScale::zoomSpeed);
    // The base class calls its finish callback at once, so a plain HighlightAnimation works as a
    // highlight without motion.
    RegisterComponent<HighlightAnimation>("HighlightAnimation");
    // Adds the scales, time and eases to the base, which exposes no fields.
    RegisterComponent<ScaleObject>("ScaleObject")
        .Base<HighlightAnimation>()
        .Field("timeScale", &ScaleObject::timeScale)
        .Field("OriginalScale", &ScaleObject::OriginalScale)
        .Field("TargetScale", &ScaleObject::TargetScale)
        .Field("upEase", &ScaleObject::upEase)
        .Field("downEase", &ScaleObject::downEase);
    // This startScale is separate from the one in GUIScaleAnim; their common base GUIAnim exposes
    // nothing.
    RegisterComponent<ObjectsScaleUpAnim>("ObjectsScaleUpAnim")
        .Base<GUIAnim>()
        .Field("scaleUpObjects", &ObjectsScaleUpAnim::scaleUpObjects)
        .Field("timeScaleObject", &ObjectsScaleUpAnim::timeScaleObject)
        .Field("startScale", &ObjectsScaleUpAnim::startScale)
        .Field("ease", &ObjectsScaleUpAnim::ease);
    // Stands ahead of SlideAnim, which has separate fields for the opening and closing directions,
    // so a panel can leave by another side than it came from.
    engine::RegisterEnum<SlideAnimDirection>({{"Left", SlideAnimDirection::Left},
                                              {"Right", SlideAnimDirection::Right},
                                              {"Up", SlideAnimDirection::Up},
                                              {"Down", SlideAnimDirection::Down}});
    RegisterComponent<SlideAnim>("SlideAnim")
        .Base<GUIAnim>()
        .Field("openDirection", &SlideAnim::openDirection)
        .Field("closeDirection", &SlideAnim::closeDirection)
        .Field("openEase", &SlideAnim::openEase)
        .Field("closeEase", &SlideAnim::closeEase)
        .Field("rootMotion", &SlideAnim::rootMotion)
        .Field("timeMove", &SlideAnim::timeMove);
    // Has two time fields, time and time2, and both must be listed to be exposed.
    RegisterComponent<ScaleAnim>("ScaleAnim")
        .Base<LoopingAnim>()
        .Field("originalScale", &ScaleAnim::originalScale)
        .Field("targetScale", &ScaleAnim::targetScale)
        .Field("time", &ScaleAnim::time)
        .Field("time2", &ScaleAnim::time2);
    RegisterComponent<SpinningAnim>("SpinningAnim")
        .Base<LoopingAnim>()
        .Field("spinX", &SpinningAnim::spinX)
        .Field("spinY", &SpinningAnim::spinY)
        .Field("spinZ", &SpinningAnim::spinZ)
        .Field("timeDo", &SpinningAnim::timeDo);
    // This enum and the next one stand ahead of YoYoAnimation, which has the axis and pivot
    // fields.
    engine::RegisterEnum<AnimAxis>({{"X", AnimAxis::X}, {"Y", AnimAxis::Y}, {"Z", AnimAxis::Z}});
    engine::RegisterEnum<AnimPivot>(
        {{"Upper", AnimPivot::Upper}, {"Middle", AnimPivot::Middle}, {"Bottom", AnimPivot::Bottom}});
    // Unlike axis and pivot, loopType has no matching enum registration in this function.
    RegisterComponent<YoYoAnimation>("YoYoAnimation")
        .Base<LoopingAnim>()
        .Field("distance", &YoYoAnimation::distance)
        .Field("timeDo", &YoYoAnimation::timeDo)
        .Field("axis", &YoYoAnimation::axis)
        .Field("pivot", &YoYoAnimation::pivot)
        .Field("loopType", &YoYoAnimation::loopType);
    // The loop field is its own, as in LoadingTextAnim; LoopingAnim exposes only autoPlay.
    RegisterComponent<FadingSpriteRenderer>("FadingSpriteRenderer")
        .Base<LoopingAnim>()
        .Field("mainSR", &FadingSpriteRenderer::mainSR)
        .Field("timeDo", &FadingSpriteRenderer::timeDo)
        .Field("timeDo2", &FadingSpriteRenderer::timeDo2)
        .Field("fadeFull", &FadingSpriteRenderer::fadeFull)
        .Field("fade", &FadingSpriteRenderer::fade)
        .Field("loop", &FadingSpriteRenderer::loop);
    // These values shape one sequence in PlayEffect. timeShake counts seven times in a round: two
    // half turns and six full ones, so 0.1 gives 0.7 of shaking. timeStretch2 counts twice, once
    // for the landing stretch and once for the return to normalScale. The rest position and
    // original pivot are not exposed, because Awake measures them.
    RegisterComponent<JumpAndShakeAnim>("JumpAndShakeAnim")
        .Field("autoPlay", &JumpAndShakeAnim::autoPlay)
        .Field("stretchScale", &JumpAndShakeAnim::stretchScale)
        .Field("stretchScale2", &JumpAndShakeAnim::stretchScale2)
        .Field("step1Pivot", &JumpAndShakeAnim::step1Pivot)
        .Field("step2Pivot", &JumpAndShakeAnim::step2Pivot)
        .Field("moveDistance", &JumpAndShakeAnim::moveDistance)
        .Field("shakeAngle", &JumpAndShakeAnim::shakeAngle)
        .Field("normalScale", &JumpAndShakeAnim::normalScale)
        .Field("timeStretch", &JumpAndShakeAnim::timeStretch)
        .Field("timeStretch2", &JumpAndShakeAnim::timeStretch2)
        .Field("timeDelay", &JumpAndShakeAnim::timeDelay)
        .Field("timeMove", &JumpAndShakeAnim::timeMove)
        .Field("timeMove2", &JumpAndShakeAnim::timeMove2)
        .Field("timeShake", &JumpAndShakeAnim::timeShake)
        .Field("moveUpEase", &JumpAndShakeAnim::moveUpEase)
        .Field("moveDownEase", &JumpAndShakeAnim::moveDownEase);
    // TimeMove, MoveDistance and the others start with a capital but autoPlay does not; the
    // strings keep that difference.
    RegisterComponent<NotificationAnim>("NotificationAnim")
        .Field("autoPlay", &NotificationAnim::autoPlay)
        .Field("TimeMove", &NotificationAnim::TimeMove)
        .Field("MoveDistance", &NotificationAnim::MoveDistance)
        .Field("OriginalScale", &NotificationAnim::OriginalScale)
        .Field("TargetScale", &NotificationAnim::TargetScale)
        .Field("MoveEase", &NotificationAnim::MoveEase)
        .Field("ScaleEase", &NotificationAnim::ScaleEase);
    // Its "Loop" has a capital, unlike the "loop" of LoadingTextAnim and FadingSpriteRenderer, so
    // the names are not interchangeable.
    RegisterComponent<BouncingAnim>("BouncingAnim")
        .Field("autoPlay", &BouncingAnim::autoPlay)
        .Field("Loop", &BouncingAnim::Loop)
        .Field("originalScale", &BouncingAnim::originalScale)
        .Field("delayTimePerLoop", &BouncingAnim::delayTimePerLoop)
        .Field("softScale", &BouncingAnim::softScale)
        .Field("numberOfBounc", &BouncingAnim::numberOfBounc)
        .Field("startBouncPower", &BouncingAnim::startBouncPower)
        .Field("firstBouncTime", &BouncingAnim::firstBouncTime);
    // Sprites and colours are two separate fields, each registered on its own line.
    RegisterComponent<ComboEffect>("ComboEffect")
        .Field("comboImage", &ComboEffect::comboImage)
        .Field("comboText", &ComboEffect::comboText)
        .Field("scale", &ComboEffect::scale)
        .Field("timeScale", &ComboEffect::timeScale)
        .Field("timeShow", &ComboEffect::timeShow)
        .Field("comboSprites", &ComboEffect::comboSprites)
        .Field("comboColors", &ComboEffect::comboColors);
    // Shares its base with BonusItemView and adds only the values of the jump and the fade.
    RegisterComponent<JumpIcon>("JumpIcon")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("mainImage", &JumpIcon::mainImage)
        .Field("range", &JumpIcon::range)
        .Field("forceJump", &JumpIcon::forceJump)
        .Field("timeJump", &JumpIcon::timeJump)
        .Field("timeFade", &JumpIcon::timeFade);
    RegisterComponent<MoveShowUI>("MoveShowUI").Field("start", &MoveShowUI::start).Field("end", &MoveShowUI::end);
    RegisterComponent<AutoMatchCanvas>("AutoMatchCanvas")
        .Field("defaultWidth", &AutoMatchCanvas::defaultWidth)
        .Field("defaultHeight", &AutoMatchCanvas::defaultHeight);
    RegisterComponent<BGLoop>("BGLoop").Field("timeMove", &BGLoop::timeMove);
    // Registered as a record, not a component, and placed before ToggleButton, which has one
    // settings field for the active state and one for the disabled state.
    engine::RegisterRecord<ToggleButtonSetting>("ToggleButtonSetting")
        .Field("Background", &ToggleButtonSetting::Background)
        .Field("Title", &ToggleButtonSetting::Title);
    RegisterComponent<ToggleButton>("ToggleButton")
        .Field("mainImage", &ToggleButton::mainImage)
        .Field("titleText", &ToggleButton::titleText)
        .Field("activeSettings", &ToggleButton::activeSettings)
        .Field("disableSettings", &ToggleButton::disableSettings);
    // The three toggles that follow add no fields to this base; they differ only by class and
    // registered name.
    RegisterComponent<SettingToggle>("SettingToggle");
    RegisterComponent<MusicToggle>("MusicToggle").Base<SettingToggle>();
    RegisterComponent<SFXToggle>("SFXToggle").Base<SettingToggle>();
    RegisterComponent<VibrateToggle>("VibrateToggle").Base<SettingToggle>();
    // Written with the full engine:: prefix, but it is the same function that the using
    // declaration above brings in.
    engine::RegisterComponent<GUIController>("GUIController")
        .Field("needDontDestroy", &GUIController::needDontDestroy)
        .Field("showLog", &GUIController::showLog)
        .Field("UIPath", &GUIController::UIPath);
}

} // namespace game
