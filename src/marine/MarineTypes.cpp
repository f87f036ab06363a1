/*
 * Tells the engine's type registry which marine components exist, which base each has and which
 * fields are exposed by name. One function does it all: it first runs the registrations for data,
 * triggers and follow UI, then adds the animation enum and the components. State that is built up
 * while the game runs, such as listeners, subscriptions and tweens, is left out of the field
 * lists.
 */
#include "src/marine/MarineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/data/DataTypes.h"
#include "src/marine/Fish.h"
#include "src/marine/FishAnimationController.h"
#include "src/marine/FishLock.h"
#include "src/marine/FishLockWorld.h"
#include "src/marine/FishManager.h"
#include "src/marine/FishModel.h"
#include "src/marine/FishMover.h"
#include "src/marine/FishPool.h"
#include "src/marine/ProgressFollowPoint.h"
#include "src/marine/ProgressUI.h"
#include "src/marine/StaticMariner.h"
#include "src/marine/StaticMarinerContainer.h"
#include "src/marine/StaticMarinerSpawner.h"
#include "src/player/triggers/ObjectTrigger.h"
#include "src/player/triggers/ProgressPoint.h"
#include "src/player/triggers/TriggerTypes.h"
#include "src/ui/follow/FollowTypes.h"

using BrivoExtension::Common::RecylableObject;
using engine::RegisterComponent;

// The strings are the names the registry knows, kept apart from the C++ identifiers, so renaming a
// member in code does not rename its entry here.
void RegisterMarineTypes() {
    game::RegisterDataTypes();
    RegisterTriggerTypes();
    game::RegisterFollowTypes();
    engine::RegisterEnum<AnimalAnimationState>({{"Swim", AnimalAnimationState::Swim},
                                                {"QuickSwim", AnimalAnimationState::QuickSwim},
                                                {"Catched", AnimalAnimationState::Catched}});
    // Registered ahead of Fish and StaticMariner, which both name it as their base. The capture
    // listeners are not exposed, since they are added through OnCatched at run time.
    RegisterComponent<Mariner>("Mariner")
        .Base<RecylableObject>()
        .Field("data", &Mariner::data)
        .Field("lockUI", &Mariner::lockUI)
        .Field("playerTrigger", &Mariner::playerTrigger);
    RegisterComponent<Fish>("Fish")
        .Base<Mariner>()
        .Field("size", &Fish::size)
        .Field("waterSplashEffectPrefab", &Fish::waterSplashEffectPrefab)
        .Field("modelParent", &Fish::modelParent)
        .Field("main", &Fish::main)
        .Field("progress", &Fish::progress);
    RegisterComponent<FishLock>("FishLock").Base<TransformFollowerUI>().Field("levelText", &FishLock::levelText);
    RegisterComponent<FishLockWorld>("FishLockWorld").Base<BaseFollowPoint>();
    RegisterComponent<ProgressUI>("ProgressUI")
        .Base<TransformFollowerUI>()
        .Field("progressImage", &ProgressUI::progressImage)
        .Field("inverse", &ProgressUI::inverse);
    // The class derives from the UIFollowPoint template, yet the base named here is
    // BaseFollowPoint, as for FishLockWorld.
    RegisterComponent<ProgressFollowPoint>("ProgressFollowPoint").Base<BaseFollowPoint>();
    RegisterComponent<FishModel>("FishModel").Base<RecylableObject>().Field("moveConfig", &FishModel::moveConfig);
    RegisterComponent<FishAnimationController>("FishAnimationController")
        .Field("animator", &FishAnimationController::animator)
        .Field("hasEscape", &FishAnimationController::hasEscape);
    // Just the three timers are exposed. Speeds and the target rotation are public members too,
    // but have no entry here.
    RegisterComponent<FishMover>("FishMover")
        .Field("jumpCaller", &FishMover::jumpCaller)
        .Field("randomMoveCaller", &FishMover::randomMoveCaller)
        .Field("escapeCaller", &FishMover::escapeCaller);
    // The collider list may stay empty: the pool then takes the boxes found on its own object.
    RegisterComponent<FishPool>("FishPool")
        .Field("surface", &FishPool::surface)
        .Field("colliders", &FishPool::colliders);
    RegisterComponent<FishManager>("FishManager")
        .Field("activeLevel", &FishManager::activeLevel)
        .Field("quantitiesByLevel", &FishManager::quantitiesByLevel)
        .Field("fishData", &FishManager::fishData)
        .Field("pool", &FishManager::pool);
    // Lists just what it adds to Mariner. The slot it rests in is not a field; SetContainer
    // assigns it at run time.
    RegisterComponent<StaticMariner>("StaticMariner")
        .Base<Mariner>()
        .Field("highlighter", &StaticMariner::highlighter)
        .Field("progressPoint", &StaticMariner::progressPoint);
    // Has no fields because its single member, the creature held, is filled by Store.
    RegisterComponent<StaticMarinerContainer>("StaticMarinerContainer");
    RegisterComponent<StaticMarinerSpawner>("StaticMarinerSpawner")
        .Field("quantitiesByLevel", &StaticMarinerSpawner::quantitiesByLevel)
        .Field("prefab", &StaticMarinerSpawner::prefab)
        .Field("marinerData", &StaticMarinerSpawner::marinerData)
        .Field("marinerDatas", &StaticMarinerSpawner::marinerDatas)
        .Field("containers", &StaticMarinerSpawner::containers)
        .Field("delayCaller", &StaticMarinerSpawner::delayCaller)
        .Field("tutorialPoint", &StaticMarinerSpawner::tutorialPoint);
}
