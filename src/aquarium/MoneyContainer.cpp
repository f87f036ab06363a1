#include "src/aquarium/MoneyContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/aquarium/Product.h"
#include "src/aquarium/SavedAmount.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/DataManager.h"
#include "src/player/Player.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/ui/InventoryGUI.h"

#include <algorithm>

using BrivoExtension::PreferenceStoreExtension;

namespace {
// The remote default, for a scene without the remote values.
constexpr int kDefaultStackToBonus = 30;
} // namespace

int MoneyContainer::MoneyReceived() {
    return SavedAmount::Read(ReceiveKey(), SavedAmount::kMaxMoney);
}

void MoneyContainer::SetMoneyReceived(int money) {
    engine::Prefs().SetInt(ReceiveKey(), std::clamp(money, 0, SavedAmount::kMaxMoney));
}

void MoneyContainer::AddMoney(int money) {
    if (money <= 0) {
        if (money < 0) engine::Log::Warningf("{}: refused a negative sale of {}", gameObject().Path(), money);
        return;
    }
    const long long sum = static_cast<long long>(MoneyReceived()) + money;
    SetMoneyReceived(static_cast<int>(std::min<long long>(sum, SavedAmount::kMaxMoney)));
}

void MoneyContainer::Load() {
    DynamicPositionProductContainer::Load();
    if (PreferenceStoreExtension::GetBool(FirstMoneyKey(), false)) return;
    for (int i = 0; i < defaultMoney; ++i)
        GenerateObject();
    PreferenceStoreExtension::SetBool(FirstMoneyKey(), true);
}

// The sum leaves the save only as it is credited, so no moment exists where quitting loses it.
// Straight into the saved state for now; when this becomes the inventory overlay's coin
// fly-in, the sum must be taken off from the fly-in's credit callback, not before it.
void MoneyContainer::Credit(int money) {
    // The overlay saves the sum as pending before the coins fly, so taking it off the
    // container here loses nothing even if the game stops mid-flight.
    if (InventoryGUI* overlay = InventoryGUI::Ins()) {
        overlay->EarnMoney(money);
        SetMoneyReceived(MoneyReceived() - money);
        return;
    }
    DataManager* dm = DataManager::Ins();
    if (!dm) {
        engine::Log::Warningf("{}: no DataManager; {} stays saved", gameObject().Path(), money);
        return;
    }
    dm->EarnMoney(money);
    SetMoneyReceived(MoneyReceived() - money);
}

void MoneyContainer::OnPlayerEnter(Player& player) {
    DynamicPositionProductContainer::OnPlayerEnter(player);
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    const int toBonus = remote ? remote->MoneyStackToBonus : kDefaultStackToBonus;
    if (ProductCount() >= toBonus) {
        OnCollectMoney();
        OnCollectBigStack(MoneyReceived());
    }
    if (const int received = MoneyReceived(); received > 0) Credit(received);
    while (Product* p = PopLastObject())
        player.Collect(p);
}
