#include "src/ui/GuiTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/audio/AudioManagerTypes.h"
#include "src/core/CoreTypes.h"
#include "src/services/ServiceTypes.h"
#include "src/ui/BaseGUI.h"
#include "src/ui/BasePopupGUI.h"
#include "src/ui/BonusItemView.h"
#include "src/ui/ButtonScale.h"
#include "src/ui/ClockWiseAnimation.h"
#include "src/ui/CoinBar.h"
#include "src/ui/GUIAnim.h"
#include "src/ui/GUIController.h"
#include "src/ui/GUIScaleAnim.h"
#include "src/ui/GetPointBar.h"
#include "src/ui/InventoryGUI.h"
#include "src/ui/LoadingTextAnim.h"
#include "src/ui/LoopingAnim.h"
#include "src/ui/NoInternetGUI.h"
#include "src/ui/PlayGUI.h"
#include "src/ui/ProgressFillAnim.h"
#include "src/ui/SettingGUI.h"
#include "src/ui/SingleAnimation.h"
#include "src/ui/SpringAnimation.h"
#include "src/ui/follow/FollowTypes.h"

namespace game {

void RegisterGuiTypes() {
    BrivoExtension::Common::RegisterCoreTypes();
    RegisterAudioManagerTypes();
    RegisterServiceTypes();
    RegisterFollowTypes();
    using engine::RegisterComponent;
    engine::RegisterEnum<PlaySoundType>({{"All", PlaySoundType::All}, {"Random", PlaySoundType::Random}});
    RegisterComponent<GUIAnim>("GUIAnim");
    RegisterComponent<GUIScaleAnim>("GUIScaleAnim")
        .Base<GUIAnim>()
        .Field("target", &GUIScaleAnim::target)
        .Field("dontNeedCloseAnimation", &GUIScaleAnim::dontNeedCloseAnimation)
        .Field("startScale", &GUIScaleAnim::startScale)
        .Field("timeScaleUp", &GUIScaleAnim::timeScaleUp)
        .Field("timeScaleDown", &GUIScaleAnim::timeScaleDown)
        .Field("scaleUpEase", &GUIScaleAnim::scaleUpEase)
        .Field("scaleDownEase", &GUIScaleAnim::scaleDownEase);
    RegisterComponent<BaseGUI>("BaseGUI")
        .Field("openSoundType", &BaseGUI::openSoundType)
        .Field("openSounds", &BaseGUI::openSounds);
    RegisterComponent<BasePopupGUI>("BasePopupGUI").Base<BaseGUI>().Field("closeButtons", &BasePopupGUI::closeButtons);
    RegisterComponent<LoopingAnim>("LoopingAnim").Field("autoPlay", &LoopingAnim::autoPlay);
    RegisterComponent<LoadingTextAnim>("LoadingTextAnim")
        .Base<LoopingAnim>()
        .Field("mainText", &LoadingTextAnim::mainText)
        .Field("prefix", &LoadingTextAnim::prefix)
        .Field("parttern", &LoadingTextAnim::parttern)
        .Field("loop", &LoadingTextAnim::loop)
        .Field("time", &LoadingTextAnim::time);
    RegisterComponent<ProgressFillAnim>("ProgressFillAnim")
        .Base<LoopingAnim>()
        .Field("fillImage", &ProgressFillAnim::fillImage)
        .Field("timeDo", &ProgressFillAnim::timeDo);
    RegisterComponent<CoinBar>("CoinBar").Field("coinText", &CoinBar::coinText);
    RegisterComponent<GetPointBar>("GetPointBar")
        .Field("icon", &GetPointBar::icon)
        .Field("iconPrefab", &GetPointBar::iconPrefab)
        .Field("jumpPower", &GetPointBar::jumpPower)
        .Field("jumpRange", &GetPointBar::jumpRange)
        .Field("timeIncrease", &GetPointBar::timeIncrease)
        .Field("totalTimeRoot", &GetPointBar::totalTimeRoot);
    RegisterComponent<InventoryGUI>("InventoryGUI")
        .Field("getMoneyBar", &InventoryGUI::getMoneyBar)
        .Field("getMoneyPosition", &InventoryGUI::getMoneyPosition);
    RegisterComponent<BonusItemView>("BonusItemView")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("iconImage", &BonusItemView::iconImage)
        .Field("fillImage", &BonusItemView::fillImage)
        .Field("timeText", &BonusItemView::timeText);
    RegisterComponent<PlayGUI>("PlayGUI")
        .Field("SettingButton", &PlayGUI::SettingButton)
        .Field("shopButton", &PlayGUI::shopButton)
        .Field("dailyQuestButton", &PlayGUI::dailyQuestButton)
        .Field("levelText", &PlayGUI::levelText)
        .Field("bonusItemParent", &PlayGUI::bonusItemParent)
        .Field("bonusItemPrefab", &PlayGUI::bonusItemPrefab);
    RegisterComponent<SettingGUI>("SettingGUI")
        .Base<BasePopupGUI>()
        .Field("joyStickButton", &SettingGUI::joyStickButton)
        .Field("soundButton", &SettingGUI::soundButton)
        .Field("musicButton", &SettingGUI::musicButton)
        .Field("vibrateButton", &SettingGUI::vibrateButton)
        .Field("buttonSprites", &SettingGUI::buttonSprites);
    RegisterComponent<NoInternetGUI>("NoInternetGUI")
        .Field("popup", &NoInternetGUI::popup)
        .Field("timeDelay", &NoInternetGUI::timeDelay);
    RegisterComponent<SingleAnimation>("SingleAnimation");
    RegisterComponent<SpringAnimation>("SpringAnimation")
        .Base<SingleAnimation>()
        .Field("timeScaleUp", &SpringAnimation::timeScaleUp)
        .Field("timeScaleDown", &SpringAnimation::timeScaleDown)
        .Field("originalScale", &SpringAnimation::originalScale)
        .Field("scaleUp", &SpringAnimation::scaleUp);
    RegisterComponent<ClockWiseAnimation>("ClockWiseAnimation")
        .Base<LoopingAnim>()
        .Field("timeDo", &ClockWiseAnimation::timeDo)
        .Field("angle", &ClockWiseAnimation::angle)
        .Field("ease", &ClockWiseAnimation::ease);
    RegisterComponent<ButtonScale>("ButtonScale")
        .Field("zoomInScale", &ButtonScale::zoomInScale)
        .Field("zoomSpeed", &ButtonScale::zoomSpeed);
    engine::RegisterComponent<GUIController>("GUIController")
        .Field("needDontDestroy", &GUIController::needDontDestroy)
        .Field("showLog", &GUIController::showLog)
        .Field("UIPath", &GUIController::UIPath);
}

} // namespace game
