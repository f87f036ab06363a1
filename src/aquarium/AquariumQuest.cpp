/*
 * Forwards game events to quest assets as progress. Start makes the subscriptions and OnDestroy
 * drops them; disabling the object in between does not stop the counting.
 */
#include "src/aquarium/AquariumQuest.h"

#include "engine/core/Log.h"
#include "src/aquarium/FishTank.h"
#include "src/data/DataManager.h"
#include "src/player/Player.h"
#include "src/player/bag/BagData.h"

void AquariumQuest::Add(const engine::AssetRef<IQuestProgress>& quest, int amount) {
    if (IQuestProgress* q = quest.Get()) q->IncreaseProgress(amount);
}

void AquariumQuest::Start() {
    // Subscribed once for the hub's life: re-enabling the object must not count events twice.
    subs_.clear();
    // The bag is looked up once, so a player who appears after Start is not counted.
    if (Player* player = Player::Current(); player && player->MainBagData())
        subs_.push_back(player->MainBagData()->OnAdd.Subscribe([this](int count) { Add(collectFishQuest, count); }));
    else
        engine::Log::Warningf("{}: no player bag; creatures collected count for no quest", gameObject().Path());
    subs_.push_back(DataManager::OnEarnedMoney.Subscribe([this](int amount) { Add(earnMoneyQuest, amount); }));
    subs_.push_back(DataManager::OnUseMoney.Subscribe([this](int amount) { Add(useMoneyQuest, amount); }));
    // Each push counts as 1, unlike the money and bag events, which pass their own amount.
    subs_.push_back(FishTank::OnPushFishStatic.Subscribe([this] { Add(fillFishTankQuest, 1); }));
    subs_.push_back(OnGetBonusVehicle.Subscribe([this] { Add(bonusVehicleQuest, 1); }));
}

void AquariumQuest::OnDestroy() {
    // The callbacks capture this and some events are static, so they must not outlive the hub.
    subs_.clear();
}
