/*
 * Counts one bonus down from its remaining time and hands the view back when that reaches zero.
 * SetUp stores the record and calls Update for the first drawing; later Update calls move the bar
 * and text until running_ is cleared.
 */
#include "src/ui/BonusItemView.h"

#include "engine/core/Time.h"
#include "src/ui/PlayGUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string BonusItemView::TimeText(float seconds) {
    const int s = std::max(0, static_cast<int>(std::ceil(seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

void BonusItemView::SetUp(const BonusTimerInfo& bonus) {
    bonus_ = bonus;
    remaining_ = std::max(0.0f, bonus.timeRemain);
    running_ = true;
    if (engine::UiImage* icon = iconImage.Get()) icon->SetSpriteName(bonus.icon);
    // A bonus with no time left finishes and is recycled within this call.
    Update();
}

void BonusItemView::Update() {
    if (!running_) return;
    remaining_ = std::max(0.0f, remaining_ - engine::Time::DeltaTime());
    if (engine::UiImage* fill = fillImage.Get())
        fill->fillAmount = bonus_.totalTime > 0.0f ? remaining_ / bonus_.totalTime : 0.0f;
    if (engine::Text* t = timeText.Get()) t->SetText(TimeText(remaining_));
    if (remaining_ > 0.0f) return;
    running_ = false;
    if (PlayGUI* play = PlayGUI::Ins()) play->OnFinishShowBonus(*this);
    Recyle();
}
