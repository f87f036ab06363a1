/*
 * Keeps the player's money, level, tank capacity and settings in the preference store under fixed
 * string keys, with no cached copy in the manager, and loads the static data tables. A setter
 * writes first and then raises its event, where it has one, so a listener that reads back gets the
 * new value. EarnMoney, UseCoin and Uplevel build on those getters and setters. Separately, Start
 * launches a routine that loads the tables one after another and sets isLoadedDatas last.
 */
#include "src/data/DataManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/Routine.h"
#include "src/core/PreferenceStoreExtension.h"

using BrivoExtension::PreferenceStoreExtension;

namespace {

constexpr const char* kDataFolder = "Datas";

} // namespace

const std::vector<DataManager::TableInfo>& DataManager::Tables() {
    // Content validation checks against this list, while DataLoading::Run spells the same paths
    // out again, so a table added or renamed here must be changed there too.
    static const std::vector<TableInfo> tables = {
        {"Datas/AllPets", "ListPetData"},
        {"Datas/AllTankModels", "ListModelData"},
        {"Datas/AllStatueModels", "ListModelData"},
        {"Datas/AllBags", "ListModelData"},
        {"Datas/AllHats", "ListModelData"},
        {"Datas/AllMariner", "ListMarinerData"},
        {"Datas/AllUpgradeDatas", "ListUpgradeDatas"},
        {"Datas/AllVehicles", "ListVehicleData"},
    };
    return tables;
}

int DataManager::Coin() const {
    return PreferenceStoreExtension::GetIntInRange("COIN", configs ? configs->DefaultCoin : 0, 0, kMaxMoney);
}
void DataManager::SetCoin(int coin) {
    engine::Prefs().SetInt("COIN", coin);
    OnCoinChange();
}

int DataManager::Level() {
    return PreferenceStoreExtension::GetIntInRange("LEVEL", 0, 0, kMaxLevel);
}
void DataManager::SetLevel(int level) {
    engine::Prefs().SetInt("LEVEL", level);
}

int DataManager::TankCapacity() {
    return PreferenceStoreExtension::GetIntInRange("TANK_CAPACITY", 5, 1, kMaxTankCapacity);
}
void DataManager::SetTankCapacity(int capacity) {
    engine::Prefs().SetInt("TANK_CAPACITY", capacity);
    OnChangeTankCapacity(capacity);
}

int DataManager::CoinEarned() {
    return PreferenceStoreExtension::GetIntInRange("TOTAL_COIN_EARN", 0, 0, kMaxMoney);
}
void DataManager::SetCoinEarned(int coin) {
    engine::Prefs().SetInt("TOTAL_COIN_EARN", coin);
}

int DataManager::CoinUsed() {
    return PreferenceStoreExtension::GetIntInRange("MAP_COIN_USED", 0, 0, kMaxMoney);
}
void DataManager::SetCoinUsed(int coin) {
    engine::Prefs().SetInt("MAP_COIN_USED", coin);
    OnUsedCoinNumChange();
}

int DataManager::NumShowInter() {
    return PreferenceStoreExtension::GetIntInRange("NUM_SHOW_INTER", 0, 0, kMaxMoney);
}
void DataManager::SetNumShowInter(int count) {
    engine::Prefs().SetInt("NUM_SHOW_INTER", count);
}

bool DataManager::ShowJoystick() {
    return PreferenceStoreExtension::GetBool("IS_SHOW_JOYSTICK", true);
}
void DataManager::SetShowJoystick(bool show) {
    PreferenceStoreExtension::SetBool("IS_SHOW_JOYSTICK", show);
    OnTurnOnOffJoystick();
}
bool DataManager::IsOnSound() {
    return PreferenceStoreExtension::GetBool("IS_ON_SOUND", true);
}
void DataManager::SetIsOnSound(bool on) {
    PreferenceStoreExtension::SetBool("IS_ON_SOUND", on);
}
bool DataManager::IsOnMusic() {
    return PreferenceStoreExtension::GetBool("IS_ON_MUSIC", true);
}
void DataManager::SetIsOnMusic(bool on) {
    PreferenceStoreExtension::SetBool("IS_ON_MUSIC", on);
}
bool DataManager::CanVibrate() {
    return PreferenceStoreExtension::GetBool("IS_ON_VIBRATE", true);
}
void DataManager::SetCanVibrate(bool on) {
    PreferenceStoreExtension::SetBool("IS_ON_VIBRATE", on);
}

void DataManager::EarnMoney(int money) {
    // Saturating: a huge or corrupt amount never wraps the balance negative.
    SetCoinEarned(PreferenceStoreExtension::AddClamped(CoinEarned(), money, 0, kMaxMoney));
    // Both totals are capped separately, and the event still carries the full amount: with
    // 999,999,990 in hand, earning 50 stores 1,000,000,000 and raises OnEarnedMoney(50).
    SetCoin(PreferenceStoreExtension::AddClamped(Coin(), money, 0, kMaxMoney));
    OnEarnedMoney(money);
}

bool DataManager::UseCoin(int money) {
    const int coin = Coin();
    // A negative amount would raise the balance, so it is refused like a shortage. An empty purse
    // is refused even for a price of 0, since coin <= 0 alone is enough.
    if (money < 0 || coin <= 0 || coin < money) {
        OnWarningMoneyEvent();
        return false;
    }
    // The spent total goes first, so listeners of OnUsedCoinNumChange still read the old Coin():
    // with 30 in hand and a price of 12 they see 30, while OnCoinChange listeners see 18.
    SetCoinUsed(PreferenceStoreExtension::AddClamped(CoinUsed(), money, 0, kMaxMoney));
    SetCoin(coin - money);
    OnUseMoney(money);
    return true;
}

void DataManager::Uplevel() {
    SetLevel(Level() + 1);
    OnLevelUp();
}

template <class T> struct TableLoader {
    /// One table: an asynchronous load, then the asset as T, or an empty table (loudly) when
    /// the file is missing or of another type, so lookups find nothing instead of crashing.
    static engine::Routine Load(engine::Ref<DataManager> self, std::string path,
                                std::shared_ptr<T> DataManager::*slot) {
        auto request = engine::AssetStore::Instance().LoadAsync(path);
        while (!request->IsDone())
            co_await engine::Wait::NextFrame();
        // The manager may be destroyed while the load is pending, so the reference is resolved
        // only after the last wait and the result is dropped if it is gone.
        DataManager* m = self.Get();
        if (!m) co_return;
        std::shared_ptr<T> table = request->Get<T>();
        if (!table) {
            engine::Log::Errorf("Data table '{}' is missing or of the wrong type; using an empty table", path);
            table = std::make_shared<T>();
        }
        // The member pointer picks which table to fill, which lets allBagDatas and allHatDatas
        // share one loader type.
        m->*slot = std::move(table);
    }
};

struct DataLoading {
    static engine::Routine Run(engine::Ref<DataManager> self) {
        const std::string folder = kDataFolder;
        // Each co_await finishes one table before the next load begins, so the order here is the
        // loading order.
        co_await TableLoader<ListPetData>::Load(self, folder + "/AllPets", &DataManager::allPetDatas);
        co_await TableLoader<ListModelData>::Load(self, folder + "/AllTankModels", &DataManager::allTankModelDatas);
        co_await TableLoader<ListModelData>::Load(self, folder + "/AllStatueModels", &DataManager::allStatueModelDatas);
        co_await TableLoader<ListModelData>::Load(self, folder + "/AllBags", &DataManager::allBagDatas);
        co_await TableLoader<ListModelData>::Load(self, folder + "/AllHats", &DataManager::allHatDatas);
        co_await TableLoader<ListMarinerData>::Load(self, folder + "/AllMariner", &DataManager::allMarinerDatas);
        co_await TableLoader<ListUpgradeDatas>::Load(self, folder + "/AllUpgradeDatas", &DataManager::upgradeDatas);
        co_await TableLoader<ListVehicleData>::Load(self, folder + "/AllVehicles", &DataManager::allVehicleDatas);
        DataManager* m = self.Get();
        if (!m) co_return;
        // Runs only after all the model lists are in place and before the flag is set, so code
        // waiting on IsLoadedDatas() finds the lists already bound.
        for (auto* list :
             {m->allTankModelDatas.get(), m->allStatueModelDatas.get(), m->allBagDatas.get(), m->allHatDatas.get()})
            if (list) list->BindRecords();
        m->isLoadedDatas = true;
    }
};

void DataManager::Start() {
    StartRoutine(DataLoading::Run(engine::Ref<DataManager>(this)));
}
