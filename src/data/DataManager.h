#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/event/Event.h"
#include "src/core/Singleton.h"
#include "src/data/DataConfigs.h"
#include "src/data/ListMarinerData.h"
#include "src/data/ListModelData.h"
#include "src/data/ListPetData.h"
#include "src/data/ListUpgradeDatas.h"
#include "src/data/ListVehicleData.h"

#include <memory>
#include <string>
#include <vector>

/// The player's saved progress, read from and written to the preference store on every access,
/// and the static data tables, loaded once at start.
class DataManager : public BrivoExtension::Common::Singleton<DataManager> {
public:
    /// Bounds saved numbers are read within: a damaged or edited save can neither wrap a
    /// balance negative nor make the game spawn without end.
    static constexpr int kMaxMoney = 1'000'000'000;
    static constexpr int kMaxLevel = 1000;
    static constexpr int kMaxTankCapacity = 1000;

    /// Supplies the starting money.
    engine::AssetRef<DataConfigs> configs;

    // Raised after the stored value changed.
    static inline engine::Event<> OnCoinChange;
    static inline engine::Event<int> OnEarnedMoney;
    static inline engine::Event<int> OnUseMoney;
    /// A spend was refused (or a buy zone found no money).
    static inline engine::Event<> OnWarningMoneyEvent;
    static inline engine::Event<> OnUsedCoinNumChange;
    static inline engine::Event<> OnLevelUp;
    static inline engine::Event<int> OnChangeTankCapacity;
    static inline engine::Event<> OnTurnOnOffJoystick;

    /// Money in hand; `configs.DefaultCoin` until the first change.
    int Coin() const;
    static int Level();
    static int TankCapacity();
    static void SetTankCapacity(int capacity);
    /// All money ever earned.
    static int CoinEarned();
    /// All money ever spent.
    static int CoinUsed();
    static int NumShowInter();
    static void SetNumShowInter(int count);
    static bool ShowJoystick();
    static void SetShowJoystick(bool show);
    static bool IsOnSound();
    static void SetIsOnSound(bool on);
    static bool IsOnMusic();
    static void SetIsOnMusic(bool on);
    static bool CanVibrate();
    static void SetCanVibrate(bool on);

    void EarnMoney(int money);
    /// False (and OnWarningMoneyEvent) when there is no money or not enough; nothing is stored then.
    bool UseCoin(int money);
    void Uplevel();

    /// The tables; null until loaded, never null afterwards (a missing table loads empty).
    ListPetData* AllPetDatas() const { return allPetDatas.get(); }
    ListModelData* AllTankModelDatas() const { return allTankModelDatas.get(); }
    ListModelData* AllStatueModelDatas() const { return allStatueModelDatas.get(); }
    ListModelData* AllBagDatas() const { return allBagDatas.get(); }
    ListModelData* AllHatDatas() const { return allHatDatas.get(); }
    ListMarinerData* AllMarinerDatas() const { return allMarinerDatas.get(); }
    ListUpgradeDatas* UpgradeDatas() const { return upgradeDatas.get(); }
    ListVehicleData* AllVehicleDatas() const { return allVehicleDatas.get(); }
    /// Set once the last table is in place.
    bool IsLoadedDatas() const { return isLoadedDatas; }

    /// Content paths of the tables, in loading order, with the record type each must have.
    struct TableInfo {
        const char* path;
        const char* type;
    };
    static const std::vector<TableInfo>& Tables();

    void Start() override;

private:
    static void SetCoin(int coin);
    static void SetLevel(int level);
    static void SetCoinEarned(int coin);
    static void SetCoinUsed(int coin);
    template <class T> friend struct TableLoader;
    friend struct DataLoading;

    std::shared_ptr<ListPetData> allPetDatas;
    std::shared_ptr<ListModelData> allTankModelDatas;
    std::shared_ptr<ListModelData> allStatueModelDatas;
    std::shared_ptr<ListModelData> allBagDatas;
    std::shared_ptr<ListModelData> allHatDatas;
    std::shared_ptr<ListMarinerData> allMarinerDatas;
    std::shared_ptr<ListUpgradeDatas> upgradeDatas;
    std::shared_ptr<ListVehicleData> allVehicleDatas;
    bool isLoadedDatas = false;
};
