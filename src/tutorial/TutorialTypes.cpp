/*
 * Registers the tutorial records and components with the engine under string names, each with the
 * members that can be set by name. The strings are independent of the C++ identifiers, so renaming
 * a member does not rename its registered field. Members that only hold running state are left
 * out, and a type with a Base builds on the fields registered for that base.
 */
#include "src/tutorial/TutorialTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/ReleaseFishPoint.h"
#include "src/marine/FishManager.h"
#include "src/marine/StaticMarinerSpawner.h"
#include "src/player/triggers/ShowGUIPoint.h"
#include "src/progress/LockedFeature.h"
#include "src/progress/buy/BaseBuyZone.h"
#include "src/progress/buy/BuyTypes.h"
#include "src/tutorial/AquariumTutorialManager.h"
#include "src/tutorial/CatchFishTutorial.h"
#include "src/tutorial/ClickTutorial.h"
#include "src/tutorial/CollectStaticMarinerTutorial.h"
#include "src/tutorial/MovingTutorial.h"
#include "src/tutorial/PathTutorial.h"
#include "src/tutorial/ReleaseFishTutorial.h"
#include "src/tutorial/Speech.h"
#include "src/tutorial/Tutorial.h"
#include "src/tutorial/TutorialCompleter.h"
#include "src/tutorial/TutorialData.h"
#include "src/tutorial/TutorialFocus.h"
#include "src/tutorial/TutorialGUI.h"
#include "src/tutorial/TutorialHoleController.h"
#include "src/tutorial/TutorialPoint.h"
#include "src/tutorial/TutorialTrigger.h"

// Bases registered here come before the types built on them: Tutorial before TutorialPoint,
// TutorialTrigger before its variants, TutorialCompleter before its own. A new type belongs after
// its base to keep that order.
void RegisterTutorialTypes() {
    using BrivoExtension::Common::RecylableObject;
    using engine::RegisterComponent;
    using engine::RegisterRecord;
    // Registering the tutorials therefore brings in the buy types as well, ahead of everything
    // below.
    RegisterBuyTypes();

    RegisterRecord<ClickTutorialData>("ClickTutorialData")
        .Field("AnchoredPosition", &ClickTutorialData::AnchoredPosition)
        .Field("AnchorMin", &ClickTutorialData::AnchorMin)
        .Field("AnchorMax", &ClickTutorialData::AnchorMax)
        .Field("SizeDelta", &ClickTutorialData::SizeDelta);
    // This record has no base, while the two after it build on BaseData.
    RegisterRecord<ListClickTutorialData>("ListClickTutorialData").Field("Steps", &ListClickTutorialData::Steps);
    // The trailing underscore is part of the registered name ClickTutorial_, which also keeps it
    // distinct from the ClickTutorial component below.
    RegisterRecord<TutorialData>("TutorialData")
        .Base<BaseData>()
        .Field("Conversation", &TutorialData::Conversation)
        .Field("ClickTutorial_", &TutorialData::ClickTutorial_);
    RegisterRecord<ListTutorialData>("ListTutorialData").Base<BaseData>().Field("Datas", &ListTutorialData::Datas);

    // Tutorial adds no field of its own; steps that name it as base reach IdentifiedObject through
    // it.
    RegisterComponent<Tutorial>("Tutorial").Base<IdentifiedObject>();
    // tutorial_ is public but not registered, because it holds the guide spawned while the step
    // runs. With target unset, the step points at its own object.
    RegisterComponent<TutorialPoint>("TutorialPoint")
        .Base<Tutorial>()
        .Field("tutorialPrefab", &TutorialPoint::tutorialPrefab)
        .Field("target", &TutorialPoint::target);
    RegisterComponent<TutorialFocus>("TutorialFocus").Base<Tutorial>().Field("CFTPoints", &TutorialFocus::CFTPoints);
    // The guide template is called pathTutorialPrefab here, but tutorialPrefab in TutorialPoint;
    // the two names are not interchangeable.
    RegisterComponent<CatchFishTutorial>("CatchFishTutorial")
        .Base<Tutorial>()
        .Field("fishManager", &CatchFishTutorial::fishManager)
        .Field("pathTutorialPrefab", &CatchFishTutorial::pathTutorialPrefab);
    // The recyclable base fits how guides live: SpawnPathGuide takes them from the pool and
    // TutorialPoint::DropGuide recycles them.
    RegisterComponent<PathTutorial>("PathTutorial")
        .Base<RecylableObject>()
        .Field("pointerArrow", &PathTutorial::pointerArrow)
        .Field("line", &PathTutorial::line);
    RegisterComponent<LineOffsetAnimation>("LineOffsetAnimation")
        .Field("speed", &LineOffsetAnimation::speed)
        .Field("line", &LineOffsetAnimation::line);
    // Registered without Tutorial as its base, so it gets none of that type's registered fields
    // and has a tutorial field instead.
    RegisterComponent<MovingTutorial>("MovingTutorial")
        .Field("time_", &MovingTutorial::time_)
        .Field("hand", &MovingTutorial::hand)
        .Field("paths", &MovingTutorial::paths)
        .Field("tutorial", &MovingTutorial::tutorial);

    RegisterComponent<CollectStaticMarinerTutorial>("CollectStaticMarinerTutorial")
        .Base<Tutorial>()
        .Field("staticMarinerSpawner", &CollectStaticMarinerTutorial::staticMarinerSpawner)
        .Field("pathTutorialPrefab", &CollectStaticMarinerTutorial::pathTutorialPrefab)
        .Field("totalStep", &CollectStaticMarinerTutorial::totalStep);
    // No base is named here either, so these three fields are all that is registered for it.
    RegisterComponent<ReleaseFishTutorial>("ReleaseFishTutorial")
        .Field("pathTutorialPrefab", &ReleaseFishTutorial::pathTutorialPrefab)
        .Field("releasePoints", &ReleaseFishTutorial::releasePoints)
        .Field("rootWorld", &ReleaseFishTutorial::rootWorld);

    RegisterComponent<Speech>("Speech")
        .Field("mainButton", &Speech::mainButton)
        .Field("speechText", &Speech::speechText)
        .Field("timeDoText", &Speech::timeDoText)
        .Field("maxTimeWait", &Speech::maxTimeWait);
    RegisterComponent<ClickTutorial>("ClickTutorial")
        .Field("mask", &ClickTutorial::mask)
        .Field("handAnim", &ClickTutorial::handAnim)
        .Field("hand", &ClickTutorial::hand);
    // tempData stays out although it is public: it is the running tutorial, which IsShowing tests,
    // not a setting.
    RegisterComponent<TutorialGUI>("TutorialGUI")
        .Field("speech", &TutorialGUI::speech)
        .Field("clickTutorial", &TutorialGUI::clickTutorial)
        .Field("curtain", &TutorialGUI::curtain)
        .Field("content", &TutorialGUI::content)
        .Field("timeChangeTutorial", &TutorialGUI::timeChangeTutorial);
    RegisterComponent<AquariumTutorialManager>("AquariumTutorialManager")
        .Field("dailyClickTutorial", &AquariumTutorialManager::dailyClickTutorial)
        .Field("shopClickTutorial", &AquariumTutorialManager::shopClickTutorial);
    // Only the hole is set per object; IsInTutorialZone is static and rewritten by each filtered
    // touch. An unset hole means the object's own rectangle.
    RegisterComponent<TutorialHoleController>("TutorialHoleController").Field("hole", &TutorialHoleController::hole);

    // The tutorial may be left unset, as Awake then takes the one on the same object. The variants
    // below inherit this and add what their condition needs.
    RegisterComponent<TutorialTrigger>("TutorialTrigger").Field("tutorial", &TutorialTrigger::tutorial);
    RegisterComponent<AfterCatchFishTutorialTrigger>("AfterCatchFishTutorialTrigger")
        .Base<TutorialTrigger>()
        .Field("condition", &AfterCatchFishTutorialTrigger::condition);
    // Leaving prevTutorial unset makes the trigger fire at start, as if the predecessor were done.
    RegisterComponent<AfterCompleteTutorialTrigger>("AfterCompleteTutorialTrigger")
        .Base<TutorialTrigger>()
        .Field("prevTutorial", &AfterCompleteTutorialTrigger::prevTutorial);
    // An unset conditionFeature likewise counts as unlocked.
    RegisterComponent<AfterUnlockTutorialTrigger>("AfterUnlockTutorialTrigger")
        .Base<TutorialTrigger>()
        .Field("conditionFeature", &AfterUnlockTutorialTrigger::conditionFeature);
    RegisterComponent<LevelUpTutorialTrigger>("LevelUpTutorialTrigger")
        .Base<TutorialTrigger>()
        .Field("level", &LevelUpTutorialTrigger::level);

    // Laid out like the triggers: the base registers the tutorial, and a variant adds a reference
    // where it needs one.
    RegisterComponent<TutorialCompleter>("TutorialCompleter").Field("tutorial", &TutorialCompleter::tutorial);
    RegisterComponent<OnDropMoneyTutorialCompleter>("OnDropMoneyTutorialCompleter")
        .Base<TutorialCompleter>()
        .Field("buyZone", &OnDropMoneyTutorialCompleter::buyZone);
    RegisterComponent<PushFishTutorialCompleter>("PushFishTutorialCompleter")
        .Base<TutorialCompleter>()
        .Field("tank", &PushFishTutorialCompleter::tank);
    // This completer and the next register nothing of their own, so the inherited tutorial is
    // their only field from this group.
    RegisterComponent<EarnMoneyTutorialCompleter>("EarnMoneyTutorialCompleter").Base<TutorialCompleter>();
    RegisterComponent<ReachPointTutorialCompleter>("ReachPointTutorialCompleter").Base<TutorialCompleter>();
    RegisterComponent<ShowGUITutorialCompleter>("ShowGUITutorialCompleter")
        .Base<TutorialCompleter>()
        .Field("showPoint", &ShowGUITutorialCompleter::showPoint);
    RegisterComponent<UnlockFeatureTutorialCompleter>("UnlockFeatureTutorialCompleter")
        .Base<TutorialCompleter>()
        .Field("lockedFeature", &UnlockFeatureTutorialCompleter::lockedFeature);
}
