/*
 * Creates the two bags, switches between the bag views and pays out money with a short effect.
 * Awake builds and loads both bags, hands the main one to the FisherMan and ends in the normal
 * view. From then on the FisherMan's isUsingGlassTank flag records whether the bonus capacity is
 * in force, and the two TurnOn methods read it before they change the capacity. Collect and
 * TrySpend work on the collection store alone.
 */
#include "src/player/bag/PlayerBags.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "src/core/PoolObjects.h"
#include "src/data/DataManager.h"
#include "src/game/GameManager.h"
#include "src/player/FisherMan.h"
#include "src/player/Player.h"
#include "src/player/PlayerConst.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/FishBag.h"
#include "src/services/AquariumLogger.h"
#include "src/ui/InventoryGUI.h"

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

PlayerBags* PlayerBags::Of(const engine::GameObject& player) {
    return player.GetComponent<PlayerBags>();
}

void PlayerBags::Awake() {
    owner_.Reset(GetComponent<FisherMan>());
    mainBag_ = std::make_shared<BagData>(false);
    // Sized before anyone asks whether it is full: a new game must start with the catcher on.
    mainBag_->SetCapacity(FisherMan::GetBagCapcityByLevel(SavedBagLevel()));
    mainBag_->SetSaveKeyAndLoad(PlayerConst::MAIN_BAG_SAVE_KEY);
    // Subscribed after the load, so a change raised while the saved contents come in is not
    // logged.
    bagFullLog_ = mainBag_->OnChangeAbility.Subscribe([](bool canGet) {
        if (auto* logger = API::LogEvent::AquariumLogger::Ins()) logger->OnMainBagAbilityChanged(canGet);
    });
    infinityBag_ = std::make_shared<BagData>(true);
    infinityBag_->SetSaveKeyAndLoad(PlayerConst::INFINITY_BAG_SAVE_KEY);
    if (FisherMan* f = Owner()) {
        // Cleared before TurnOnNormalFishBag runs below. A flag left set would make that call take
        // away a bonus the new bag never got.
        f->isUsingGlassTank = false;
        f->SetMainBag(mainBag_);
    }
    TurnOnNormalFishBag();
}

int PlayerBags::SavedBagLevel() const {
    DataManager* dm = DataManager::Ins();
    ListUpgradeDatas* upgrades = dm ? dm->UpgradeDatas() : nullptr;
    // A missing manager, table or record counts as level 0, and so does a negative level.
    std::shared_ptr<UpgradeData> record = upgrades ? upgrades->GetData(bagCapacityUpgradeID) : nullptr;
    return record ? std::max(0, record->Level()) : 0;
}

int PlayerBags::BonusCapacity() const {
    const GameManager* gm = GameManager::Ins();
    // Without a GameManager the default value of the config struct is used, so adding and removing
    // the bonus still work.
    return gm ? gm->Configs().GlassTankBonusCapacity : AquariumConfigs{}.GlassTankBonusCapacity;
}

bool PlayerBags::IsUsingGlassTank() const {
    FisherMan* f = Owner();
    return f && f->isUsingGlassTank;
}

void PlayerBags::ShowViews(bool glass) {
    if (FishBag* n = normalFishbag.Get()) n->gameObject().SetActive(!glass);
    if (FishBag* s = specialFishbag.Get()) s->gameObject().SetActive(glass);
}

// Views and current bag are set on each call, but the capacity changes only when the flag does.
// With a capacity of 10 and a bonus of 5, the glass tank gives 15 and this brings back 10; a
// second call returns before the subtraction.
void PlayerBags::TurnOnNormalFishBag() {
    FisherMan* f = Owner();
    if (f) f->SetCurrentBag(normalFishbag.Get());
    ShowViews(false);
    if (FishBag* s = specialFishbag.Get()) s->ClearStoredFishes();
    if (!f || !f->isUsingGlassTank) return;
    f->isUsingGlassTank = false;
    if (mainBag_) mainBag_->SetCapacity(mainBag_->Capacity() - BonusCapacity());
}

void PlayerBags::TurnOnGlassTank() {
    FisherMan* f = Owner();
    if (f) f->SetCurrentBag(specialFishbag.Get());
    if (FishBag* n = normalFishbag.Get()) n->ClearStoredFishes();
    ShowViews(true);
    if (FishBag* s = specialFishbag.Get()) {
        s->ClearStoredFishes(); // a second start must not show the contents twice
        // Fills the tank view from the main bag's counts, one small fish for each unit held.
        if (mainBag_) s->StoreFish(*mainBag_);
    }
    if (!f || f->isUsingGlassTank) return;
    f->isUsingGlassTank = true;
    if (mainBag_) mainBag_->SetCapacity(mainBag_->Capacity() + BonusCapacity());
}

void PlayerBags::Collect(const std::shared_ptr<MarinerData>& mariner, int quantity) {
    if (!mariner || !infinityBag_) return;
    // The store is changed first. The event then gets the resulting entry and the point of the
    // current bag view, or this object's own transform when there is no view; without an entry it
    // is not raised.
    std::shared_ptr<MarinerBagData> entry = infinityBag_->Get(mariner, quantity);
    FisherMan* f = Owner();
    FishBag* view = f ? f->CurrentBag() : nullptr;
    if (entry) infinityBag_->OnCollect(*entry, view ? view->UICollectFishPosition() : &transform());
}

bool PlayerBags::TrySpend(const MarinerData& data, int quantity) {
    if (infinityBag_ && infinityBag_->TryPop(data, quantity)) return true;
    const GameManager* gm = GameManager::Ins();
    const int unit = gm ? gm->Configs().BaseStaticMarinerUnit : AquariumConfigs{}.BaseStaticMarinerUnit;
    // The amount offered is the configured unit, not the shortfall. A missing store also ends
    // here, as if nothing were held.
    OnNeedMoreMariner(data, unit);
    return false;
}

bool PlayerBags::TrySpend(const QuantityData<MarinerData>& require) {
    std::string id = require.Data ? require.Data->ID : std::string();
    // When the reference gives no ID, the text after the first '#' of its path serves as one:
    // "creatures#crab" gives "crab".
    if (id.empty())
        if (auto hash = require.Data.path.find('#'); hash != std::string::npos) id = require.Data.path.substr(hash + 1);
    DataManager* dm = DataManager::Ins();
    ListMarinerData* table = dm ? dm->AllMarinerDatas() : nullptr;
    std::shared_ptr<MarinerData> data = table ? table->GetData(id) : nullptr;
    // An unknown creature fails with a warning and raises no offer, since the event needs real
    // data to pass on.
    if (!data) {
        engine::Log::Warning("TrySpend: no creature '" + id + "'");
        return false;
    }
    return TrySpend(*data, require.Quantity);
}

int PlayerBags::GetCollectionQuantity(const MarinerData& data) const {
    std::shared_ptr<MarinerBagData> entry = infinityBag_ ? infinityBag_->GetBagData(data.ID) : nullptr;
    return entry ? entry->Quantity : 0;
}

void PlayerBags::ReceiveMoney(int money, const glm::vec3& startPos, std::function<void()> finish) {
    RecylableObject* tpl = moneyPrefab.Get();
    if (!tpl)
        if (auto* p = dynamic_cast<Player*>(Owner())) tpl = p->moneyPrefab.Get();
    // The delayed calls hold Refs and check them when they run, because the diver or the template
    // may be gone by then.
    engine::Ref<FisherMan> owner = owner_;
    engine::Ref<RecylableObject> tplRef(tpl);
    // The products start at 0, 0.05, 0.10, 0.15 and 0.20 seconds, and the payment follows at 0.25.
    for (int i = 0; i < kMoneyProducts; ++i)
        engine::Tween::DelayedCall(
            kMoneyProductInterval * float(i),
            [owner, tplRef, startPos] {
                FisherMan* f = owner.Get();
                PoolObjects* pools = PoolObjects::Ins();
                if (!f || !pools || !tplRef) return;
                if (RecylableObject* product = pools->SpawnObject(tplRef.Get(), startPos)) f->Collect(product);
            },
            true);
    // The flag is shared because pay is copied into both the delayed call and its kill handler; a
    // plain bool would be copied along and let each of them pay. It is set before finish runs, so
    // a call to pay from within finish does nothing.
    auto paid = std::make_shared<bool>(false);
    auto pay = [paid, money, finish = std::move(finish)] {
        if (*paid) return;
        *paid = true;
        if (finish) finish();
        // Coins fly into the counter where there is one; the money is credited as they land.
        if (InventoryGUI* overlay = InventoryGUI::Ins())
            overlay->EarnMoney(money);
        else if (DataManager* dm = DataManager::Ins())
            dm->EarnMoney(money);
    };
    // Paid also when the wait is killed (a map load) or cannot run: money is never lost to the effect.
    if (!engine::Tween::DelayedCall(kMoneyProductInterval * float(kMoneyProducts), pay, true).OnKill(pay).IsActive())
        pay();
}
