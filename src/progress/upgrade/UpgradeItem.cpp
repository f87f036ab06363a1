/*
 * Runs one row of the upgrade screen, where a record gains a level for coins or for a number of
 * watched videos. SetUp hooks the buttons, stores the record and redraws through ResetStates.
 * UpgradeByCoin and CountWatch both end in Upgrade, which raises the level, logs it, redraws and
 * then notifies listeners. A change in coins only recolours the coin button.
 */
#include "src/progress/upgrade/UpgradeItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/data/DataManager.h"
#include "src/data/GameAnalytics.h"
#include "src/ui/ShowParts.h"

#include <fmt/format.h>

namespace {

constexpr const char* kAdPlacement = "upgrade";
const engine::Color kShortOfCoins{0.58f, 0.63f, 0.66f, 1.0f};

} // namespace

void UpgradeItem::Start() {
    HookButtons();
}

void UpgradeItem::HookButtons() {
    // Start and SetUp both call this, in whichever order they run; without the check a button
    // could be subscribed twice and one click would act twice.
    if (!clicks_.empty()) return;
    coinChange_ = DataManager::OnCoinChange.Subscribe([this] { ShowAffordable(); });
    if (engine::Button* b = adsUpgradeButton.Get()) clicks_.push_back(b->onClick.Subscribe([this] { UpgradeByAds(); }));
    if (engine::Button* b = coinUpgradeButton.Get())
        clicks_.push_back(b->onClick.Subscribe([this] { UpgradeByCoin(); }));
}

void UpgradeItem::SetUp(std::shared_ptr<UpgradeData> data) {
    HookButtons();
    currentData = std::move(data);
    ResetStates();
}

void UpgradeItem::ResetStates() {
    UpgradeData* d = currentData.get();
    const int level = d ? d->Level() : 0;
    ShowObject(tutorial.Get(), d && level == 0 && d->NeedTutorial);
    gameObject().SetActive(true);
    if (engine::Text* t = nameText.Get()) t->SetText(d ? d->Name : std::string());
    // Levels count from zero but are shown from one, so level 0 reads "Lv1".
    if (engine::Text* t = levelText.Get()) t->SetText(fmt::format("Lv{0}", level + 1));
    if (engine::UiImage* i = iconImage.Get()) i->SetSpriteName(d ? d->Avatar : std::string());
    const bool canUpgrade = d && d->HasNextLevel();
    ShowButton(adsUpgradeButton.Get(), canUpgrade);
    ShowButton(coinUpgradeButton.Get(), canUpgrade);
    ShowObject(maxObject.Get(), !canUpgrade);
    ShowAffordable();
    // Without a record or a next level there is no price to read, so the price and watch labels
    // are left untouched.
    if (!canUpgrade) return;
    const UpgradeLevel& next = d->CurrentUpgradeLevel();
    if (engine::Text* t = upgradePriceText.Get()) t->SetText(fmt::format("{0}", next.Cost));
    if (engine::Text* t = adsCountText.Get()) t->SetText(fmt::format("{0}/{1}", d->WatchCount(), next.totalTimeWatch));
}

void UpgradeItem::ShowAffordable() {
    engine::Button* b = coinUpgradeButton.Get();
    engine::UiImage* image = b ? b->gameObject().GetComponent<engine::UiImage>() : nullptr;
    if (!image) return;
    // Captured once, before the first tint; reading it again later could take the short-of-coins
    // colour for the normal one.
    if (!coinButtonColor_) coinButtonColor_ = image->color;
    const UpgradeData* d = currentData.get();
    const DataManager* dm = DataManager::Ins();
    // Having exactly the price is enough: at a cost of 100, 99 coins tint the button and 100 do
    // not.
    const bool shortOfCoins = d && d->HasNextLevel() && dm && dm->Coin() < d->CurrentUpgradeLevel().Cost;
    image->color = shortOfCoins ? kShortOfCoins : *coinButtonColor_;
}

void UpgradeItem::UpgradeByCoin() {
    UpgradeData* d = currentData.get();
    // At the maximum there is no price to pay: nothing is taken.
    if (!d || !d->HasNextLevel()) return;
    DataManager* dm = DataManager::Ins();
    // UseCoin both checks and takes the coins, so a refusal ends here with the level unchanged.
    if (!dm || !dm->UseCoin(d->CurrentUpgradeLevel().Cost)) return;
    Upgrade("coin");
}

void UpgradeItem::UpgradeByAds() {
    UpgradeData* d = currentData.get();
    if (!d || !d->HasNextLevel()) return;
    video_.Request(kAdPlacement, [this] { CountWatch(); });
}

void UpgradeItem::CountWatch() {
    UpgradeData* d = currentData.get();
    // The level may have been bought with coins while the video played.
    if (!d || !d->HasNextLevel()) {
        ResetStates();
        return;
    }
    const int watched = d->WatchCount() + 1;
    d->SetWatchCount(watched);
    // With totalTimeWatch at 3, the first and second videos only refresh the counter and the third
    // upgrades.
    if (watched < d->CurrentUpgradeLevel().totalTimeWatch)
        ResetStates();
    else
        Upgrade("ads");
}

void UpgradeItem::Upgrade(const std::string& method) {
    // This extra owner keeps the record alive to the end of the call, even if a listener gives the
    // row another record through SetUp.
    std::shared_ptr<UpgradeData> keep = currentData;
    UpgradeData& d = *keep;
    d.Upgrade();
    GameAnalytics::LogEvent("upgrade_player",
                            {{"upgrade_type", d.ID}, {"level", std::to_string(d.Level())}, {"method", method}});
    // Redrawn before the event, so listeners find the row already showing the new state.
    ResetStates();
    OnUpgrade(d);
}
