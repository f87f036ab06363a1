#include "src/tutorial/TutorialTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "src/aquarium/FishTank.h"
#include "src/marine/FishManager.h"
#include "src/progress/LockedFeature.h"
#include "src/progress/buy/BaseBuyZone.h"
#include "src/progress/buy/BuyTypes.h"
#include "src/tutorial/CatchFishTutorial.h"
#include "src/tutorial/MovingTutorial.h"
#include "src/tutorial/PathTutorial.h"
#include "src/tutorial/Tutorial.h"
#include "src/tutorial/TutorialCompleter.h"
#include "src/tutorial/TutorialFocus.h"
#include "src/tutorial/TutorialHoleController.h"
#include "src/tutorial/TutorialPoint.h"
#include "src/tutorial/TutorialTrigger.h"

void RegisterTutorialTypes() {
    using BrivoExtension::Common::RecylableObject;
    using engine::RegisterComponent;
    RegisterBuyTypes();

    RegisterComponent<Tutorial>("Tutorial").Base<IdentifiedObject>();
    RegisterComponent<TutorialPoint>("TutorialPoint")
        .Base<Tutorial>()
        .Field("tutorialPrefab", &TutorialPoint::tutorialPrefab)
        .Field("target", &TutorialPoint::target);
    RegisterComponent<TutorialFocus>("TutorialFocus").Base<Tutorial>().Field("CFTPoints", &TutorialFocus::CFTPoints);
    RegisterComponent<CatchFishTutorial>("CatchFishTutorial")
        .Base<Tutorial>()
        .Field("fishManager", &CatchFishTutorial::fishManager)
        .Field("pathTutorialPrefab", &CatchFishTutorial::pathTutorialPrefab);
    RegisterComponent<PathTutorial>("PathTutorial")
        .Base<RecylableObject>()
        .Field("pointerArrow", &PathTutorial::pointerArrow)
        .Field("line", &PathTutorial::line);
    RegisterComponent<LineOffsetAnimation>("LineOffsetAnimation")
        .Field("speed", &LineOffsetAnimation::speed)
        .Field("line", &LineOffsetAnimation::line);
    RegisterComponent<MovingTutorial>("MovingTutorial")
        .Field("time_", &MovingTutorial::time_)
        .Field("hand", &MovingTutorial::hand)
        .Field("paths", &MovingTutorial::paths)
        .Field("tutorial", &MovingTutorial::tutorial);

    RegisterComponent<TutorialHoleController>("TutorialHoleController").Field("hole", &TutorialHoleController::hole);

    RegisterComponent<TutorialTrigger>("TutorialTrigger").Field("tutorial", &TutorialTrigger::tutorial);
    RegisterComponent<AfterCompleteTutorialTrigger>("AfterCompleteTutorialTrigger")
        .Base<TutorialTrigger>()
        .Field("prevTutorial", &AfterCompleteTutorialTrigger::prevTutorial);
    RegisterComponent<AfterUnlockTutorialTrigger>("AfterUnlockTutorialTrigger")
        .Base<TutorialTrigger>()
        .Field("conditionFeature", &AfterUnlockTutorialTrigger::conditionFeature);
    RegisterComponent<LevelUpTutorialTrigger>("LevelUpTutorialTrigger")
        .Base<TutorialTrigger>()
        .Field("level", &LevelUpTutorialTrigger::level);

    RegisterComponent<TutorialCompleter>("TutorialCompleter").Field("tutorial", &TutorialCompleter::tutorial);
    RegisterComponent<OnDropMoneyTutorialCompleter>("OnDropMoneyTutorialCompleter")
        .Base<TutorialCompleter>()
        .Field("buyZone", &OnDropMoneyTutorialCompleter::buyZone);
    RegisterComponent<PushFishTutorialCompleter>("PushFishTutorialCompleter")
        .Base<TutorialCompleter>()
        .Field("tank", &PushFishTutorialCompleter::tank);
    RegisterComponent<EarnMoneyTutorialCompleter>("EarnMoneyTutorialCompleter").Base<TutorialCompleter>();
    RegisterComponent<ReachPointTutorialCompleter>("ReachPointTutorialCompleter").Base<TutorialCompleter>();
    RegisterComponent<UnlockFeatureTutorialCompleter>("UnlockFeatureTutorialCompleter")
        .Base<TutorialCompleter>()
        .Field("lockedFeature", &UnlockFeatureTutorialCompleter::lockedFeature);
}
