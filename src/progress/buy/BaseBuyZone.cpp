/*
 * Lets a player who stands still pay for a feature in small steps. Entering starts a short delay,
 * after which each stay call takes one step of money and one of collection goods, sends a pile
 * flying to the zone and checks whether anything is still owed. The owed amounts live in the
 * preferences, so a part payment is kept, and each write refreshes its label. The last step leads
 * through CheckComplete to FirstBuy, which unlocks needUnlockFeature and shrinks the zone away.
 */
#include "src/progress/buy/BaseBuyZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Drawable.h"
#include "engine/tween/TransformTween.h"
#include "src/audio/AudioManager.h"
#include "src/core/PoolObjects.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/core/Transformer.h"
#include "src/data/AquariumConfigs.h"
#include "src/data/DataManager.h"
#include "src/game/GameManager.h"
#include "src/player/Player.h"
#include "src/player/bag/PlayerBags.h"
#include "src/progress/buy/RequirementFP.h"
#include "src/ui/BasePopupGUI.h"

#include <algorithm>

using BrivoExtension::PreferenceStoreExtension;
using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;
using BrivoExtension::Common::Audio::AudioManager;

// A tenth of the full amount, rounded down but at least 1: 250 gives 25, 19 and 9 give 1, and 0 or
// less gives 0.
int BaseBuyZone::Step(int fullAmount) {
    if (fullAmount <= 0) return 0;
    return fullAmount >= 10 ? fullAmount / 10 : 1;
}

// The step comes from the original price, not the rest, so it stays constant until the end. A
// price of 25 gives steps of 2: twelve payments leave 1, and the thirteenth is cut to that 1. A
// player holding less than a step pays what is there.
int BaseBuyZone::GetCurrencyStep(int oriPrice, int availableQuantity, int requireQuantity) {
    return std::max(0, std::min({Step(oriPrice), requireQuantity, availableQuantity}));
}

int BaseBuyZone::MoneyRequiredQuantity() {
    // A negative price counts as 0; the full price is both the default and the upper limit for the
    // saved value.
    const int full = std::max(0, originalPrice);
    return PreferenceStoreExtension::GetIntInRange(MONEY_REQUIRED_QUANTITY_KEY(), full, 0, full);
}

void BaseBuyZone::SetMoneyRequiredQuantity(int value) {
    value = std::clamp(value, 0, std::max(0, originalPrice));
    engine::Prefs().SetInt(MONEY_REQUIRED_QUANTITY_KEY(), value);
    RefreshMoneyLabel(value);
}

int BaseBuyZone::CollectionRequiredQuantity() {
    // Without a kind nothing is owed, whatever Quantity says, so such a zone completes on money
    // alone.
    if (!collectionRequirement.Data.Get()) return 0;
    const int full = std::max(0, collectionRequirement.Quantity);
    return PreferenceStoreExtension::GetIntInRange(COLLECTION_REQUIRED_QUANTITY_KEY(), full, 0, full);
}

void BaseBuyZone::SetCollectionRequiredQuantity(int value) {
    value = std::clamp(value, 0, std::max(0, collectionRequirement.Quantity));
    engine::Prefs().SetInt(COLLECTION_REQUIRED_QUANTITY_KEY(), value);
    RefreshCollectionLabel(value);
}

bool BaseBuyZone::IsSold() const {
    LockedFeature* f = needUnlockFeature.Get();
    // bought_ covers a purchase in a zone that has no target to ask; the target's own state covers
    // an unlock from an earlier session or another source.
    return bought_ || (f && f->IsUnlocked());
}

void BaseBuyZone::RefreshMoneyLabel(int owed) {
    RequirementFP* point = requirementFP.Get();
    if (!point || IsSold()) return;
    RequirementUI* label = point->Follower();
    if (RequirementItem* item = label ? label->MoneyRequirement() : nullptr)
        item->SetText(std::to_string(owed)).SetVisible(owed > 0);
}

void BaseBuyZone::RefreshCollectionLabel(int owed) {
    RequirementFP* point = requirementFP.Get();
    if (!point || IsSold()) return;
    RequirementUI* label = point->Follower();
    RequirementItem* item = label ? label->CollectionRequirement() : nullptr;
    if (!item) return;
    const MarinerData* kind = collectionRequirement.Data.Get();
    item->SetVisible(kind && owed > 0);
    if (kind) item->SetText(std::to_string(owed)).SetIcon(kind->Avatar);
}

void BaseBuyZone::SetIcon(const std::string& icon) {
    bgIconSprite = icon;
    if (engine::Drawable* d = bgIcon.Get(); d && !icon.empty()) d->material.texture = icon;
}

void BaseBuyZone::Awake() {
    LockedFeature::Awake();
    if (!requirementFP) requirementFP.Reset(GetComponentInChildren<RequirementFP>(true));
}

void BaseBuyZone::SetUpState() {
    LockedFeature::SetUpState();
    SetIcon(bgIconSprite);
    // The zone's own unlock and its sale are separate states: an unlocked zone whose target is
    // already open has nothing left to sell and hides again.
    if (IsSold()) {
        Hide();
        return;
    }
    RefreshMoneyLabel(MoneyRequiredQuantity());
    RefreshCollectionLabel(CollectionRequiredQuantity());
    Show(false);
}

bool BaseBuyZone::CanTrade() const {
    return gameObject().ActiveInHierarchy() && !IsSold();
}

void BaseBuyZone::OnPlayerEnter(Player&) {
    if (!CanTrade()) return;
    // A new visit allows one more offer and restarts the delay that OnPlayerStay measures.
    isShowGetMore = false;
    timePlayerEnter = engine::Time::GameTime();
    if (RequirementFP* point = requirementFP.Get())
        if (RequirementUI* label = point->Spawned()) label->ScaleUp();
}

void BaseBuyZone::OnPlayerExit(Player&) {
    if (!CanTrade()) return;
    if (RequirementFP* point = requirementFP.Get())
        if (RequirementUI* label = point->Spawned()) label->ScaleDown();
}

void BaseBuyZone::OnPlayerStay(Player& player) {
    if (!CanTrade() || player.IsMoving()) return;
    if (engine::Time::GameTime() - timePlayerEnter < kEnterDelay) return;
    // Money and goods are both tried in the same call, so a zone that asks for both collects them
    // side by side.
    if (PayMoney()) Input(moneyPrefab.Get(), player, moneyInput.Get());
    if (PayCollection(player)) {
        const MarinerData* kind = collectionRequirement.Data.Get();
        Input(kind ? kind->ProductPrefab.Get() : nullptr, player, collectionInput.Get());
    }
    // Runs even when nothing was paid just now, so a zone that owes nothing still completes.
    CheckComplete(player);
}

bool BaseBuyZone::PayMoney() {
    const int owed = MoneyRequiredQuantity();
    // Ruling out a zero price here also protects the division below.
    if (originalPrice <= 0 || owed <= 0) return false;
    DataManager* data = DataManager::Ins();
    if (!data) return false;
    const int coins = data->Coin();
    const int amount = GetCurrencyStep(originalPrice, coins, owed);
    if (coins <= 0) {
        const float share = static_cast<float>(owed) / static_cast<float>(originalPrice);
        // With 30 owed of 120 the share is 0.25, and the offer appears only if that is below
        // kOfferShare. The flag is shared with PayCollection, so whichever offer comes first
        // blocks the other until the next entry.
        if (share < kOfferShare && !isShowGetMore && !BasePopupGUI::HasOpeningPopup()) {
            isShowGetMore = true;
            OnGetMoreMoney(owed);
        }
        // Raised on each call while the player has no coins, unlike the offer above.
        DataManager::OnWarningMoneyEvent();
        return false;
    }
    // The coins are taken first and the debt lowered only if that succeeds, so a refused payment
    // leaves the owed amount unchanged.
    if (amount <= 0 || !data->UseCoin(amount)) return false;
    SetMoneyRequiredQuantity(owed - amount);
    return true;
}

bool BaseBuyZone::PayCollection(Player& player) {
    const MarinerData* kind = collectionRequirement.Data.Get();
    if (!kind) return false;
    const int owed = CollectionRequiredQuantity();
    if (owed <= 0) return false;
    PlayerBags* bags = PlayerBags::Of(player.gameObject());
    if (!bags) return false;
    const int have = bags->GetCollectionQuantity(*kind);
    const int amount = GetCurrencyStep(collectionRequirement.Quantity, have, owed);
    if (have <= 0 && !isShowGetMore && !BasePopupGUI::HasOpeningPopup()) {
        isShowGetMore = true;
        const GameManager* gm = GameManager::Ins();
        PlayerBags::OnNeedMoreMariner(*kind, gm ? gm->Configs().BaseStaticMarinerUnit
                                                : AquariumConfigs{}.BaseStaticMarinerUnit);
    }
    if (amount <= 0 || !bags->TrySpend(*kind, amount)) return false;
    SetCollectionRequiredQuantity(owed - amount);
    return true;
}

// Shows a payment the caller has already booked, so returning early for lack of a pile or pool
// skips only the flight.
void BaseBuyZone::Input(RecylableObject* pile, const Player& player, engine::GameObject* input) {
    OnDropMaterial();
    if (GameManager* gm = GameManager::Ins()) gm->Vibrate();
    PoolObjects* pool = PoolObjects::Ins();
    if (!pile || !pool) return;
    RecylableObject* made = pool->SpawnObject(pile, player.transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    if (!made) return;
    // A payment is spent money: its pile must not be picked up again on the way.
    std::vector<engine::Collider*> colliders = made->gameObject().GetComponentsInChildren<engine::Collider>(true);
    for (engine::Collider* c : colliders)
        c->SetEnabled(false);
    const glm::vec3 to = input ? input->transform().Position() : transform().Position();
    engine::Ref<RecylableObject> ref(made);
    std::vector<engine::Ref<engine::Collider>> refs(colliders.begin(), colliders.end());
    // The pile goes back for reuse, so its colliders are switched on again before it is recycled.
    // The references are tested because the pile may be gone before it lands.
    auto land = [ref, refs] {
        for (const auto& c : refs)
            if (engine::Collider* col = c.Get()) col->SetEnabled(true);
        if (RecylableObject* o = ref.Get()) o->Recyle();
    };
    // The two Jump calls take time and force in opposite order.
    if (auto* t = made->GetComponent<BrivoExtension::Common::Transformer>())
        t->Jump(to, kInputTime, kInputJumpForce, land);
    else
        engine::TransformTween::Jump(made->transform(), to, kInputJumpForce, kInputTime).OnComplete(land);
}

void BaseBuyZone::CheckComplete(Player& player) {
    if (MoneyRequiredQuantity() > 0 || CollectionRequiredQuantity() > 0) return;
    if (addForceWhenUnlock) player.Up();
    FirstBuy();
}

void BaseBuyZone::FirstBuy() {
    LockedFeature* target = needUnlockFeature.Get();
    if (bought_ || (target && target->IsUnlocked())) return;
    // Set before Unlock, which raises events: a handler that looks at this zone already finds it
    // sold, and a nested FirstBuy ends at the check above.
    bought_ = true;
    if (target)
        target->Unlock();
    else
        engine::Log::Warningf("{}: buy zone without a feature to unlock", gameObject().Path());
    if (buyAudio.asset)
        if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(buyAudio.asset);
    if (RequirementFP* point = requirementFP.Get()) point->DestroyFollower();
    engine::Ref<BaseBuyZone> self(this);
    engine::Tween shrink = engine::TransformTween::Scale(transform(), 0.0f, kShrinkTime).OnComplete([self] {
        if (BaseBuyZone* z = self.Get()) z->gameObject().SetActive(false);
    });
    // If no tween is running its completion will not come, so the zone is switched off directly.
    if (!shrink.IsActive()) gameObject().SetActive(false);
}

void BaseBuyZone::FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const {
    // The purchase target is added to the base's dependants, so the unlock check counts it as
    // reachable and follows it when looking for loops.
    LockedFeature::FeaturesItUnlocks(out);
    if (needUnlockFeature) out.push_back(needUnlockFeature.Get());
}
