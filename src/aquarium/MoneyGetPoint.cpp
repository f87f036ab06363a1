/*
 * Pays a level-scaled bonus to a player who enters, then hides and counts down in Update until it
 * can pay again. The countdown doubles as the state: above zero means resting, which blocks
 * GetBonus and lets Update run.
 */
#include "src/aquarium/MoneyGetPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "src/data/DataManager.h"
#include "src/data/GameAnalytics.h"
#include "src/player/Player.h"
#include "src/player/bag/PlayerBags.h"

#include <fmt/format.h>

#include <algorithm>

void MoneyGetPoint::Start() {
    onLevelUp_ = DataManager::OnLevelUp.Subscribe([this] { OnLevelChange(); });
    // Subscribing alone would leave the reward at 0 until the next level-up, so it is computed
    // once here.
    OnLevelChange();
}

void MoneyGetPoint::OnLevelChange() {
    // With the default base of 50, level 3 gives 150 and the title "+150".
    moneyReward = baseMoneyReward * DataManager::Level();
    title = fmt::format("+{}", moneyReward);
}

void MoneyGetPoint::Show(bool visible) {
    if (engine::GameObject* g = graphic.Get()) g->SetActive(visible);
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(visible);
}

void MoneyGetPoint::GetBonus(Player& player) {
    if (IsResting()) return;
    if (PlayerBags* bags = PlayerBags::Of(player.gameObject()))
        bags->ReceiveMoney(moneyReward, transform().Position(), nullptr);
    Show(false);
    // At least one frame of rest, so a zero cool-down still ends the visit.
    coolDownLeft_ = std::max(timeCoolDown, 1e-4f);
}

void MoneyGetPoint::Update() {
    if (!IsResting()) return;
    coolDownLeft_ -= engine::Time::DeltaTime();
    if (coolDownLeft_ > 0.0f) return;
    coolDownLeft_ = 0.0f;
    Show(true);
    GameAnalytics::LogEvent("reward_complete", {{"ad_pos", "extra_money"}});
}
