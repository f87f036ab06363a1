/*
 * Runs the timed boosts and decides when the player is offered extra rewards. running_ holds one
 * countdown per TypeID: StartBonus or ResumeSavedBonuses adds it, Update counts it down and saves
 * it, and Finish removes it, clears the save and undoes the effect. Offers come from the events
 * subscribed in SetUp and from the main bag watched since Start; they pass their checks, in some
 * cases wait a moment, and then open a popup. SetUp has to set the delays before offers are due,
 * and SaveTimes carries the time left over a pause, a quit or a map change.
 */
#include "src/rewards/BonusItemManager.h"
#include "src/rewards/PlayerBonusVehicles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "src/aquarium/MoneyContainer.h"
#include "src/data/AquariumConfigs.h"
#include "src/data/DataManager.h"
#include "src/data/GameAnalytics.h"
#include "src/data/ListMarinerData.h"
#include "src/game/GameManager.h"
#include "src/player/Player.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/PlayerBags.h"
#include "src/player/dive/DeepDive.h"
#include "src/progress/buy/BaseBuyZone.h"
#include "src/progress/buy/GetBonusFUI.h"
#include "src/rewards/BonusItemData.h"
#include "src/rewards/BonusVehicleData.h"
#include "src/rewards/IBonusVehicles.h"
#include "src/services/AdManager.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/ui/BasePopupGUI.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"
#include "src/ui/InventoryGUI.h"
#include "src/ui/PlayGUI.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>

namespace {
// These delays lie between an event and its popup; how often a kind is offered is a separate
// matter, set on the callers in SetUp.
constexpr float kGlassTankOfferDelay = 2.0f;
constexpr double kMarinerOfferDelay = 1.5;
constexpr double kMoneyOfferDelay = 1.0;
// The remote defaults, for a scene without the remote values.
constexpr float kDefaultGlassTankDelay = 90.0f;
constexpr float kDefaultMarinerDelay = 75.0f;
constexpr float kDefaultMoneyDelay = 60.0f;
constexpr float kDefaultVehicleDelay = 60.0f;
constexpr int kDefaultVehicleLevel = 3;
// A share, not a percentage: 0.5 of 200 coins makes an offer of 100.
constexpr double kDefaultMoneyPercent = 0.5;

// Rounded up, so a boost with 0.2 s left is still in second 1, not 0.
int WholeSeconds(float seconds) {
    return static_cast<int>(std::ceil(seconds));
}

/// The table's record of `data`, so the player is given the creature kind the bags know.
std::shared_ptr<MarinerData> TableMariner(const MarinerData& data) {
    if (DataManager* dm = DataManager::Ins())
        if (ListMarinerData* list = dm->AllMarinerDatas())
            if (auto found = list->GetData(data.ID)) return found;
    // A copy, so the result is never null and stays valid after the caller's reference is gone,
    // which the delayed offers and popup callbacks rely on.
    return std::make_shared<MarinerData>(data);
}

void OpenCoinReward(const std::string& title, const std::string& icon, const std::string& reward,
                    std::function<void(bool)> onReward) {
    // Without a GUIController onReward is not called at all, not even with false.
    GUIController* gui = GUIController::Ins();
    if (!gui) {
        engine::Log::Warning("No GUIController for CoinRewardGUI");
        return;
    }
    // std::any keeps the exact type it is given, so these must stay std::string and
    // std::function<void(bool)> for a reader that casts to them.
    gui->ShowGUI(GuiName::CoinReward,
                 {std::any(title), std::any(icon), std::any(reward), std::any(std::move(onReward))});
}
} // namespace

struct BonusItemManagerRoutines {
    /// Real seconds (the offer still comes while the game is paused), then `then` on the manager.
    static engine::Routine AfterRealSeconds(engine::Ref<BonusItemManager> self, double seconds,
                                            std::function<void(BonusItemManager&)> then) {
        co_await engine::Wait::RealSeconds(seconds);
        // The manager may be destroyed during the wait, so it is looked up again and the step is
        // dropped if it is gone.
        BonusItemManager* manager = self.Get();
        if (!manager) co_return;
        then(*manager);
    }
};

BonusItemManager::BonusItemManager() = default;
// Defined where IBonusVehicles is a complete type, which the unique_ptr in vehicles_ needs in
// order to delete it.
BonusItemManager::~BonusItemManager() = default;

const BonusItemConfigs& BonusItemManager::Configs() const {
    // One shared empty object serves when no configs are set, so callers get a valid reference and
    // simply find nothing in it.
    static const BonusItemConfigs none;
    return configs ? *configs : none;
}

std::shared_ptr<BonusItemData> BonusItemManager::Canonical(const std::shared_ptr<BaseData>& record) const {
    if (!record) return nullptr;
    // Lists name their items by ID; the item of the full list is the one whose boost runs.
    for (const auto& item : Configs().AllBonusItems)
        if (item && item->ID == record->ID)
            if (auto bonus = std::dynamic_pointer_cast<BonusItemData>(item)) return bonus;
    // An ID the full list doesn't have falls back to the record itself; the result is null if that
    // isn't a bonus item.
    return std::dynamic_pointer_cast<BonusItemData>(record);
}

std::vector<std::shared_ptr<BonusItemData>> BonusItemManager::AllBonusItems() const {
    std::vector<std::shared_ptr<BonusItemData>> items;
    for (const auto& record : Configs().AllBonusItems)
        if (auto bonus = std::dynamic_pointer_cast<BonusItemData>(record)) items.push_back(std::move(bonus));
    return items;
}

std::shared_ptr<BonusItemData> BonusItemManager::BonusGlassTank() const {
    return Canonical(Configs().BonusGlassTank);
}

std::vector<std::shared_ptr<BonusVehicleData>> BonusItemManager::BonusVehicles(VehicleType type) const {
    // Any type other than Water reads the ground list.
    const auto& list = type == VehicleType::Water ? Configs().BonusWaterVehicles : Configs().BonusGroundVehicles;
    std::vector<std::shared_ptr<BonusVehicleData>> items;
    for (const auto& record : list)
        if (auto vehicle = std::dynamic_pointer_cast<BonusVehicleData>(Canonical(record)))
            items.push_back(std::move(vehicle));
    return items;
}

void BonusItemManager::SetUp() {
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    bonusGlassTankCaller.SetDelayTime(remote ? remote->TimeDelayGetGlassTank : kDefaultGlassTankDelay);
    bonusMarinerCaller.SetDelayTime(remote ? remote->TimeDelayBonusMariner : kDefaultMarinerDelay);
    bonusMoneyCaller.SetDelayTime(remote ? remote->TimeDelayBonusMoney : kDefaultMoneyDelay);
    // The first offer of each kind only after its delay.
    bonusGlassTankCaller.ResetNextTime();
    bonusMarinerCaller.ResetNextTime();
    bonusMoneyCaller.ResetNextTime();
    timeDelayGetBonusVehicle = remote ? remote->TimeDelayGetBonusVehicle : kDefaultVehicleDelay;
    // An implementation already given through SetVehicles is kept.
    if (!vehicles_) vehicles_ = std::make_unique<PlayerBonusVehicles>();

    // The handlers capture this, so their handles are kept in subs_ and dropped in OnDestroy.
    subs_.push_back(Player::OnMove.Subscribe([this] { OnPlayerMove(); }));
    subs_.push_back(DeepDive::OnDivePickMariner.Subscribe([this](const MarinerData& m) { OnDivePickMariner(m); }));
    subs_.push_back(PlayerBags::OnNeedMoreMariner.Subscribe(
        [this](const MarinerData& m, int quantity) { GetMoreMariner(m, quantity); }));
    subs_.push_back(BaseBuyZone::OnGetMoreMoney.Subscribe([this](int owed) { GetMoreMoney(owed); }));
    subs_.push_back(MoneyContainer::OnCollectBigStack.Subscribe([this](int money) { BonusMoney(money); }));
    // The bonus points' panels ask for their videos; the ad manager shows them.
    subs_.push_back(GetBonusFUI::OnRequestRewardedVideo.Subscribe(
        [](const std::string& placement, std::function<void(bool)> watched) {
            // Without an ad manager the panel still gets its answer, false, so it can go on
            // without a reward.
            if (API::Ads::AdManager* ads = API::Ads::AdManager::Ins())
                ads->ShowRewardedVideo(placement, std::move(watched));
            else if (watched)
                watched(false);
        }));
}

void BonusItemManager::Start() {
    WatchMainBag();
    ResumeSavedBonuses();
}

void BonusItemManager::WatchMainBag() {
    Player* player = Player::Current();
    PlayerBags* bags = player ? PlayerBags::Of(player->gameObject()) : nullptr;
    if (!bags || !bags->MainBagData()) return;
    // A single handle, so watching again replaces the earlier subscription and one pickup isn't
    // handled twice.
    bagCollect_ = bags->MainBagData()->OnCollect.Subscribe(
        [this](const MarinerBagData&, engine::Transform*) { OnCollectToMainBag(); });
}

void BonusItemManager::ResumeSavedBonuses() {
    for (const auto& item : AllBonusItems()) {
        // The save holds one ID per kind, so of several items sharing a TypeID only the one that
        // was started resumes. A kind already counting down is left alone.
        if (!item->IsActiving() || running_.contains(item->TypeID)) continue;
        const float left = item->TimeRemain();
        engine::Log::Infof("Resume bonus {}: {:.0f} s left", item->ID, left);
        Countdown& c = running_[item->TypeID];
        c.data = item;
        c.timeRemain = left;
        // Matches the time just read, so Update writes nothing until the next whole second.
        c.savedSecond = WholeSeconds(left);
        // The effect again for this run's player; the player was given the boost already.
        item->OnStartBonus();
        ShowOnPlayScreen(c);
    }
}

// There are three cases: a different item of the kind is finished first, the same item only has
// its time set anew, and a kind that isn't running gets a new countdown. Time is replaced, not
// added: with 40 s left, a new boost of 60 s gives 60, not 100.
void BonusItemManager::StartBonus(std::shared_ptr<BonusItemData> data, float time) {
    if (!data) return;
    // NaN never compares as 0 or less and infinity never runs down, so either would leave Update
    // with a boost that doesn't end.
    if (!std::isfinite(time) || time <= 0.0f) {
        engine::Log::Warningf("Bonus {}: refused a time of {}", data->ID, time);
        return;
    }
    // Read now, because data may be moved into the countdown below and is empty after that.
    const std::string typeID = data->TypeID;
    if (auto it = running_.find(typeID); it != running_.end() && it->second.data->ID != data->ID) {
        engine::Log::Infof("Bonus {} replaces {}", data->ID, it->second.data->ID);
        // Finish clears the saved time and ID of the kind, so it has to run before the new item
        // writes to the same keys.
        Finish(typeID);
    }
    // Searched afresh, since Finish may have just erased the entry; a replacement then counts as
    // new and gets its effect applied.
    auto it = running_.find(typeID);
    const bool isNew = it == running_.end();
    Countdown& c = isNew ? running_[typeID] : it->second;
    // The same item again keeps the record whose effect is applied; only its time is new.
    if (isNew) c.data = std::move(data);
    c.timeRemain = time;
    c.savedSecond = WholeSeconds(time);
    // The ID and time are saved before the hooks run, so a hook that asks IsActiving or TimeRemain
    // already sees this boost.
    c.data->SetActivingID(c.data->ID);
    c.data->SetTimeRemain(time);
    // Keeps the record alive through the hooks even if one of them ends the boost and the
    // reference c no longer holds.
    std::shared_ptr<BonusItemData> item = c.data;
    if (isNew) item->OnStartBonus();
    item->OnGrantBonus();
    // Looked up again instead of using c, for the same reason; a boost that a hook has ended is
    // not shown.
    if (const Countdown* now = Running(typeID)) ShowOnPlayScreen(*now);
}

const BonusItemManager::Countdown* BonusItemManager::Running(const std::string& typeID) const {
    auto it = running_.find(typeID);
    return it == running_.end() ? nullptr : &it->second;
}

void BonusItemManager::Finish(const std::string& typeID) {
    auto it = running_.find(typeID);
    if (it == running_.end()) return;
    // The record is moved out so that it survives the erase. With the entry and the save cleared
    // before OnFinishBonus, that hook sees the kind as free and could start it again.
    std::shared_ptr<BonusItemData> data = std::move(it->second.data);
    running_.erase(it);
    data->SetTimeRemain(0.0f);
    data->SetActivingID("");
    data->OnFinishBonus();
}

void BonusItemManager::Update() {
    if (running_.empty()) return;
    const float dt = engine::Time::DeltaTime();
    // Finish erases from running_, which would break the loop over it, so ended kinds are
    // collected first and finished afterwards.
    std::vector<std::string> ended;
    for (auto& [typeID, c] : running_) {
        c.timeRemain -= dt;
        if (c.timeRemain <= 0.0f) {
            ended.push_back(typeID);
            continue;
        }
        // Once a second, not every frame: a restart loses less than a second.
        if (const int second = WholeSeconds(c.timeRemain); second != c.savedSecond) {
            // With 5.1 s left the second is 6; at 5.0 s it becomes 5 and the time is written.
            c.savedSecond = second;
            c.data->SetTimeRemain(c.timeRemain);
        }
    }
    for (const std::string& typeID : ended)
        Finish(typeID);
}

void BonusItemManager::SaveTimes() {
    for (auto& [typeID, c] : running_) {
        c.data->SetTimeRemain(c.timeRemain);
        // Keeps Update from writing again within the same second.
        c.savedSecond = WholeSeconds(c.timeRemain);
    }
}

void BonusItemManager::OnApplicationPause(bool paused) {
    // Saving on the way into a pause is enough, as the countdown in memory simply goes on
    // afterwards.
    if (paused) SaveTimes();
}

void BonusItemManager::OnApplicationQuit() {
    SaveTimes();
}

void BonusItemManager::OnDestroy() {
    // A map change: the boosts stop here unfinished and resume in the next map.
    SaveTimes();
    // The subscriptions are dropped before the base class closes down, so no event reaches a
    // manager that is half gone.
    subs_.clear();
    bagCollect_ = {};
    Singleton::OnDestroy();
}

void BonusItemManager::ShowOnPlayScreen(const Countdown& c) const {
    PlayGUI* play = PlayGUI::Ins();
    if (!play) return;
    BonusTimerInfo info;
    info.TypeID = c.data->TypeID;
    info.icon = c.data->Avatar;
    // A boost may be given more time than its usual length: with a TimeBonus of 30 and 90 s left,
    // the total becomes 90, so the time left never exceeds it.
    info.totalTime = std::max(c.data->TimeBonus, c.timeRemain);
    info.timeRemain = c.timeRemain;
    play->ShowBonusItem(info);
}

// Null stops the vehicle offers, because OnPlayerMove then returns at once; a later SetUp would
// put the default implementation in its place.
void BonusItemManager::SetVehicles(std::unique_ptr<IBonusVehicles> vehicles) {
    vehicles_ = std::move(vehicles);
}

void BonusItemManager::ShowOffer(const std::shared_ptr<BonusItemData>& data) {
    if (GUIController* gui = GUIController::Ins()) gui->ShowGUI(GuiName::BonusItem, {std::any(data)});
}

// The wait for a vehicle offer grows only with move events. Standing still, an open popup or a
// level below the unlock level adds nothing to it.
void BonusItemManager::OnPlayerMove() {
    if (!vehicles_ || BasePopupGUI::HasOpeningPopup()) return;
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    const int unlockLevel = remote ? remote->LevelUnlockGetBonusVehicle : kDefaultVehicleLevel;
    if (DataManager::Level() < unlockLevel) return;
    timeRunGetBonusVehicle += engine::Time::DeltaTime();
    if (timeRunGetBonusVehicle < timeDelayGetBonusVehicle) return;
    // Reset before the search, so when no vehicle fits, the next try also waits the full delay.
    timeRunGetBonusVehicle = 0.0f;
    const VehicleType type = vehicles_->CurrentVehicleType();
    const std::string usingID = vehicles_->UsingVehicleID(type);
    std::vector<std::shared_ptr<BonusVehicleData>> candidates;
    // Leaves out vehicles whose kind of boost already runs, records without a vehicle, and the
    // vehicle in use.
    for (auto& item : BonusVehicles(type))
        if (item->CanTurnOn() && item->BonusVehicle && item->BonusVehicle->ID != usingID) candidates.push_back(item);
    if (candidates.empty()) return;
    ShowOffer(candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]);
}

void BonusItemManager::OnCollectToMainBag() {
    Player* player = Player::Current();
    PlayerBags* bags = player ? PlayerBags::Of(player->gameObject()) : nullptr;
    // While the main bag's CanGet is true there is no need for the tank, so no offer is made.
    if (!bags || !bags->MainBagData() || bags->MainBagData()->CanGet()) return;
    std::shared_ptr<BonusItemData> glass = BonusGlassTank();
    if (!glass || !glass->CanTurnOn() || BasePopupGUI::HasOpeningPopup()) return;
    // Asked after the other checks, so the caller isn't used for an offer they would refuse.
    if (!bonusGlassTankCaller.Call()) return;
    engine::Ref<BonusItemManager> self(this);
    StartRoutine(engine::DelayThen(kGlassTankOfferDelay, [self] {
        BonusItemManager* manager = self.Get();
        std::shared_ptr<BonusItemData> item = manager ? manager->BonusGlassTank() : nullptr;
        // In the two seconds since the first check a boost may have started or a popup opened, so
        // both are tested again.
        if (item && item->CanTurnOn() && !BasePopupGUI::HasOpeningPopup()) ShowOffer(item);
    }));
}

void BonusItemManager::OnDivePickMariner(const MarinerData& data) {
    // Logged for each pick, before the checks that may drop the offer.
    GameAnalytics::LogEvent("collect_" + data.Name);
    if (BasePopupGUI::HasOpeningPopup() || !bonusMarinerCaller.Call()) return;
    // The event's reference may not last through the delay, so the callback keeps a shared record
    // instead.
    std::shared_ptr<MarinerData> mariner = TableMariner(data);
    StartRoutine(BonusItemManagerRoutines::AfterRealSeconds(
        engine::Ref<BonusItemManager>(this), kMarinerOfferDelay, [mariner](BonusItemManager& manager) {
            const GameManager* gm = GameManager::Ins();
            manager.GetMoreMariner(*mariner,
                                   gm ? gm->Configs().BaseStaticMarinerUnit : AquariumConfigs{}.BaseStaticMarinerUnit);
        }));
}

void BonusItemManager::GetMoreMariner(const MarinerData& data, int quantity) {
    // The bags' event comes here directly and a dive pick comes after its delay, so the popup
    // check is needed here even though OnDivePickMariner has made it once.
    if (BasePopupGUI::HasOpeningPopup() || quantity <= 0) return;
    std::shared_ptr<MarinerData> mariner = TableMariner(data);
    OpenCoinReward("More " + mariner->Name, mariner->Avatar, "x" + std::to_string(quantity),
                   [mariner, quantity](bool success) {
                       if (!success) {
                           // Counts the offers that ended without a reward.
                           if (GameManager* gm = GameManager::Ins()) ++gm->NumCloseMoreMariner;
                           return;
                       }
                       GameAnalytics::LogEvent("reward_complete", {{"ad_pos", "more_" + mariner->Name}});
                       // The player is looked up when the answer comes, not when the offer opens,
                       // as it may have changed by then.
                       Player* player = Player::Current();
                       if (PlayerBags* bags = player ? PlayerBags::Of(player->gameObject()) : nullptr)
                           bags->Collect(mariner, quantity);
                   });
}

void BonusItemManager::BonusMoney(int totalMoney) {
    // Only collected stacks pass through this caller; a buy zone's request goes straight to
    // GetMoreMoney and is not held back by it.
    if (!bonusMoneyCaller.Call()) return;
    StartRoutine(BonusItemManagerRoutines::AfterRealSeconds(
        engine::Ref<BonusItemManager>(this), kMoneyOfferDelay,
        [totalMoney](BonusItemManager& manager) { manager.GetMoreMoney(totalMoney); }));
}

void BonusItemManager::GetMoreMoney(int totalMoney) {
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    const double percent = remote ? remote->CollectMoneyBonusPercent : kDefaultMoneyPercent;
    // Worked out in double, so a large amount can't overflow before it is compared with the cap.
    const double share = percent * static_cast<double>(totalMoney);
    // An offer of nothing (or a damaged share) is no offer.
    if (!std::isfinite(share) || share < 1.0) return;
    // The cap is applied before the cast, since casting a double too large for int is undefined.
    // Fractions are dropped: half of 301 gives 150.
    const int reward =
        share >= static_cast<double>(DataManager::kMaxMoney) ? DataManager::kMaxMoney : static_cast<int>(share);
    OpenCoinReward("More Coin", moneyAvatar, "+" + std::to_string(reward), [reward](bool success) {
        if (!success) return;
        engine::Log::Info("Earn money reward");
        // Just one of the two pays: the overlay if it exists, otherwise the data manager, so the
        // reward isn't counted twice.
        if (InventoryGUI* overlay = InventoryGUI::Ins())
            overlay->EarnMoney(reward);
        else if (DataManager* dm = DataManager::Ins())
            dm->EarnMoney(reward);
    });
}
