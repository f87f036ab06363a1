/*
 * Redraws the counter on the data manager's coin event and shakes it on the warning event. Start
 * makes both subscriptions and draws the first value; OnDestroy drops them, since their callbacks
 * capture this.
 */
#include "src/ui/CoinBar.h"

#include "engine/tween/TransformTween.h"
#include "src/data/DataManager.h"

#include <string>

void CoinBar::Start() {
    if (!coinText) coinText.Reset(GetComponentInChildren<engine::Text>());
    coinChange_ = DataManager::OnCoinChange.Subscribe([this] { Refresh(); });
    warning_ = DataManager::OnWarningMoneyEvent.Subscribe([this] { PlayWarning(); });
    Refresh();
}

void CoinBar::OnDestroy() {
    coinChange_.Reset();
    warning_.Reset();
}

void CoinBar::Refresh() {
    DataManager* data = DataManager::Ins();
    // Shows 0 while there is no data manager.
    if (engine::Text* t = coinText.Get()) t->SetText(std::to_string(data ? data->Coin() : 0));
}

void CoinBar::PlayWarning() {
    if (isPlayingWarning) return;
    isPlayingWarning = true;
    engine::Ref<CoinBar> self(this);
    shake_ = engine::TransformTween::ShakePosition(transform(), 0.5f, glm::vec3(20.0f, 20.0f, 0.0f), 10, 90.0f, true)
                 .SetUpdate(true)
                 .OnKill([self] {
                     if (CoinBar* bar = self.Get()) bar->isPlayingWarning = false;
                 });
    // A shake that did not start must not leave the flag set, or every later warning would return
    // early.
    if (!shake_.IsActive()) isPlayingWarning = false;
}
