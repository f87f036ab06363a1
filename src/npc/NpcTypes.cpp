/*
 * Gives the bots, their managers and helper components registered names, and ties field names to
 * C++ members through member pointers. A single call runs the registrations in order, each a chain
 * holding that type's own list. The name strings stand apart from the C++ identifiers, so renaming
 * a member leaves its registered name unchanged.
 */
#include "src/npc/NpcTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TypeBuilder.h"
#include "src/aquarium/AquariumTypes.h"
#include "src/aquarium/CashierDesk.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/MoneyProduct.h"
#include "src/data/MarinerData.h"
#include "src/marine/Fish.h"
#include "src/marine/FishManager.h"
#include "src/npc/BotMover.h"
#include "src/npc/BuyerBot.h"
#include "src/npc/CashierBot.h"
#include "src/npc/CustomerAnimator.h"
#include "src/npc/CustomerManager.h"
#include "src/npc/VisitorBot.h"
#include "src/npc/WorkerBot.h"
#include "src/npc/WorkerManager.h"
#include "src/player/CharacterJumper.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include "src/player/SwimSet.h"
#include "src/player/bag/FishBag.h"
#include "src/progress/LockedFeature.h"

void RegisterNpcTypes() {
    using engine::RegisterComponent;
    // Runs before the registrations below, whose fields refer to aquarium types such as FishTank
    // and CashierDesk.
    RegisterAquariumTypes();
    // No fields are given: the agent is looked up on first use and the angular speed is read from
    // it in Awake.
    RegisterComponent<NavMeshAgentController>("NavMeshAgentController");
    RegisterComponent<BotMover>("BotMover")
        .Base<NavMeshAgentController>()
        .Field("walkRadius", &BotMover::walkRadius)
        .Field("baseMovementSpeed", &BotMover::baseMovementSpeed)
        .Field("speedIncrease", &BotMover::speedIncrease)
        .Field("targetSpeed", &BotMover::targetSpeed);
    RegisterComponent<CustomerAnimator>("CustomerAnimator").Field("animator", &CustomerAnimator::animator);
    // The body fields come from the CustomerBot template, which has no registration of its own
    // here, so they are listed by hand for the bot type. currentModel, Manager and VisitingPoint
    // are left out because ResetModel, Resetstate and PickWatchPoint set them during play.
    RegisterComponent<VisitorBot>("VisitorBot")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("Caller", &VisitorBot::Caller)
        .Field("stuckSeconds", &VisitorBot::stuckSeconds)
        .Field("modelParent", &VisitorBot::modelParent)
        .Field("models", &VisitorBot::models)
        .Field("moneyPrefab", &VisitorBot::moneyPrefab);
    RegisterComponent<BuyerBot>("BuyerBot")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("Caller", &BuyerBot::Caller)
        .Field("stuckSeconds", &BuyerBot::stuckSeconds)
        .Field("modelParent", &BuyerBot::modelParent)
        .Field("models", &BuyerBot::models)
        .Field("cashPosition", &BuyerBot::cashPosition)
        .Field("tankStandRange", &BuyerBot::tankStandRange)
        .Field("waitForFishSeconds", &BuyerBot::waitForFishSeconds);
    RegisterComponent<CashierBot>("CashierBot")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("Caller", &CashierBot::Caller)
        .Field("stuckSeconds", &CashierBot::stuckSeconds)
        .Field("WorkingDesk", &CashierBot::WorkingDesk);
    // A plain struct, so a record and not a component; it is the element type of fishTankDatas
    // below. With startLevel 2, Weights {0, 3} keeps the tank out of the draw at level 2 and gives
    // it weight 3 from level 3 on.
    engine::RegisterRecord<CustomerTankData>("CustomerTankData")
        .Field("Tank", &CustomerTankData::Tank)
        .Field("Weights", &CustomerTankData::Weights);
    // maxCustomer is not listed, since OnLevelUp works it out from the level and the desk.
    RegisterComponent<CustomerManager>("CustomerManager")
        .Field("startLevel", &CustomerManager::startLevel)
        .Field("customerPrefabs", &CustomerManager::customerPrefabs)
        .Field("customerSpawnPositions", &CustomerManager::customerSpawnPositions)
        .Field("fishTankDatas", &CustomerManager::fishTankDatas)
        .Field("customerHomePositions", &CustomerManager::customerHomePositions)
        .Field("cashierDesk", &CustomerManager::cashierDesk)
        .Field("caller", &CustomerManager::caller);
    RegisterComponent<WorkerManager>("WorkerManager")
        .Field("divePoint", &WorkerManager::divePoint)
        .Field("workers", &WorkerManager::workers)
        .Field("tanks", &WorkerManager::tanks)
        .Field("fishManagers", &WorkerManager::fishManagers);
    // Manager is a registered field here, unlike on VisitorBot, which gets its manager in
    // Resetstate.
    RegisterComponent<WorkerBot>("WorkerBot")
        .Base<BrivoExtension::Common::RecylableObject>()
        .Field("Caller", &WorkerBot::Caller)
        .Field("getWetParticle", &WorkerBot::getWetParticle)
        .Field("followTrans", &WorkerBot::followTrans)
        .Field("groundMoveSpeed", &WorkerBot::groundMoveSpeed)
        .Field("waterMoveSpeed", &WorkerBot::waterMoveSpeed)
        .Field("waterSplash", &WorkerBot::waterSplash)
        .Field("Manager", &WorkerBot::Manager)
        .Field("jumper", &WorkerBot::jumper)
        .Field("CatchableMariner", &WorkerBot::CatchableMariner)
        .Field("WorkingTanks", &WorkerBot::WorkingTanks)
        .Field("WorkingFishPools", &WorkerBot::WorkingFishPools)
        .Field("RestPoint", &WorkerBot::RestPoint)
        .Field("CatchFishRange", &WorkerBot::CatchFishRange);
}
