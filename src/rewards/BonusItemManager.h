#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/event/Subscription.h"
#include "src/core/Caller.h"
#include "src/core/Singleton.h"
#include "src/data/BonusItemConfigs.h"
#include "src/data/VehicleData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class BonusItemData;
class BonusVehicleData;
class IBonusVehicles;
class MarinerData;

/// Runs the timed boosts of the map and makes the game's rewarded offers: more money after a
/// big collection, more creatures after a pick or a short spend, the glass tank when the bag
/// is full and a random vehicle while the player walks about.
///
/// A boost counts down here, one per `TypeID`; its time left is saved whenever it crosses a
/// whole second, on pause and on quit. When the map goes away the boost stops without
/// finishing, and the next manager resumes it from the saved time.
class BonusItemManager : public BrivoExtension::Common::Singleton<BonusItemManager> {
public:
    static constexpr const char* kVideoPlacement = "get_bonus";

    engine::AssetRef<BonusItemConfigs> configs;
    /// Icon of the money offer.
    std::string moneyAvatar;
    BrivoExtension::Common::DelayCaller bonusGlassTankCaller;
    BrivoExtension::Common::DelayCaller bonusMarinerCaller;
    BrivoExtension::Common::DelayCaller bonusMoneyCaller;
    /// Seconds of walking between two vehicle offers, and the seconds walked so far.
    float timeDelayGetBonusVehicle = 60.0f;
    float timeRunGetBonusVehicle = 0.0f;

    /// A running boost.
    struct Countdown {
        std::shared_ptr<BonusItemData> data;
        float timeRemain = 0.0f;
        /// The whole second last written to the save.
        int savedSecond = 0;
    };

    const BonusItemConfigs& Configs() const;
    /// The bonus items of the configs (records of other kinds left out).
    std::vector<std::shared_ptr<BonusItemData>> AllBonusItems() const;
    std::shared_ptr<BonusItemData> BonusGlassTank() const;
    std::vector<std::shared_ptr<BonusVehicleData>> BonusVehicles(VehicleType type) const;

    /// Starts a boost of `time` seconds. The same item running already only gets its time
    /// back; another item of the kind is finished first.
    void StartBonus(std::shared_ptr<BonusItemData> data, float time);
    /// The boost of that kind running in this run, or null.
    const Countdown* Running(const std::string& typeID) const;
    /// Writes every running boost's exact time left.
    void SaveTimes();

    /// The money offer: a share of `totalMoney`, after a video.
    void GetMoreMoney(int totalMoney);
    /// The creature offer: `quantity` of `data` after a video; nothing while a popup is open.
    void GetMoreMariner(const MarinerData& data, int quantity);
    /// The money offer, paced.
    void BonusMoney(int totalMoney);
    /// The vehicle offer: drawn after enough walking (called on every player move).
    void OnPlayerMove();
    /// The glass-tank offer when the main bag is full (called on every collect into it).
    void OnCollectToMainBag();
    /// The creature offer after a pick while diving.
    void OnDivePickMariner(const MarinerData& data);

    /// Whoever owns the player's vehicles; without it no vehicle is offered or given.
    void SetVehicles(std::unique_ptr<IBonusVehicles> vehicles);
    IBonusVehicles* Vehicles() const { return vehicles_.get(); }

    BonusItemManager();
    ~BonusItemManager() override;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

protected:
    void SetUp() override;

private:
    friend struct BonusItemManagerRoutines;

    std::shared_ptr<BonusItemData> Canonical(const std::shared_ptr<BaseData>& record) const;
    void ResumeSavedBonuses();
    void Finish(const std::string& typeID);
    void ShowOnPlayScreen(const Countdown& countdown) const;
    void WatchMainBag();
    static void ShowOffer(const std::shared_ptr<BonusItemData>& data);

    std::map<std::string, Countdown> running_;
    std::unique_ptr<IBonusVehicles> vehicles_;
    std::vector<engine::Subscription> subs_;
    engine::Subscription bagCollect_;
};
