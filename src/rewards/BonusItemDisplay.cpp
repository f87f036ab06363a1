/*
 * Draws the countdown of one boost by asking the manager for it every frame. SetUp fills the view
 * and keeps the callback; Update then redraws while the manager has a countdown of that kind. Once
 * it has none, the display shows zero, reports the end and recycles itself.
 */
#include "src/rewards/BonusItemDisplay.h"

#include "src/core/TimeExtension.h"
#include "src/rewards/BonusItemData.h"
#include "src/rewards/BonusItemManager.h"
#include "src/ui/PlayGUI.h"

#include <algorithm>
#include <cmath>

using BrivoExtension::TimeExtension;

void BonusItemDisplay::SetUp(const std::shared_ptr<BonusItemData>& data,
                             std::function<void(BonusItemDisplay&)> finish) {
    if (!data) return;
    BonusTimerInfo info;
    info.TypeID = data->TypeID;
    info.icon = data->Avatar;
    info.totalTime = data->TimeBonus;
    info.timeRemain = data->TimeRemain();
    BonusItemView::SetUp(info);
    CurrentData = data;
    finish_ = std::move(finish);
}

void BonusItemDisplay::Show(float timeRemain, float totalTime) {
    if (engine::UiImage* fill = fillImage.Get())
        fill->fillAmount = totalTime > 0.0f ? std::clamp(timeRemain / totalTime, 0.0f, 1.0f) : 0.0f;
    // Rounded up, so 0.4 s left still reads as 1 second.
    if (engine::Text* t = timeText.Get())
        t->SetText(TimeExtension::GetMinuteFormat(std::max(0, static_cast<int>(std::ceil(timeRemain)))));
}

void BonusItemDisplay::Update() {
    if (!IsAvailable()) return;
    const BonusItemManager* manager = BonusItemManager::Ins();
    const BonusItemManager::Countdown* running = manager ? manager->Running(Bonus().TypeID) : nullptr;
    if (running) {
        CurrentData = running->data;
        // With 90 s left of a 60 s total, the bar stays full until less than 60 s remain.
        Show(running->timeRemain, std::max(Bonus().totalTime, running->timeRemain));
        return;
    }
    Show(0.0f, Bonus().totalTime);
    // Moved out before the call, so the callback can't run a second time.
    auto finish = std::move(finish_);
    finish_ = nullptr;
    CurrentData = nullptr;
    if (finish) finish(*this);
    if (PlayGUI* play = PlayGUI::Ins()) play->OnFinishShowBonus(*this);
    // Comes last, because the callback and the play screen are still handed this object.
    Recyle();
}
