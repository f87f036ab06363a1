#include "src/ui/GuiTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/audio/AudioManagerTypes.h"
#include "src/services/ServiceTypes.h"
#include "src/ui/BaseGUI.h"
#include "src/ui/BasePopupGUI.h"
#include "src/ui/GUIAnim.h"
#include "src/ui/GUIController.h"
#include "src/ui/GUIScaleAnim.h"
#include "src/ui/LoadingTextAnim.h"
#include "src/ui/LoopingAnim.h"
#include "src/ui/ProgressFillAnim.h"
#include "src/ui/follow/FollowTypes.h"

namespace game {

void RegisterGuiTypes() {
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
    engine::RegisterComponent<GUIController>("GUIController")
        .Field("needDontDestroy", &GUIController::needDontDestroy)
        .Field("showLog", &GUIController::showLog)
        .Field("UIPath", &GUIController::UIPath);
}

} // namespace game
