/*
 * Shows one quest and lets the player claim it. SetData binds the quest and fills its fixed texts
 * and rewards, while Refresh derives the changing parts from the saved state, after a claim or
 * when the quest's progress event arrives.
 */
#include "src/rewards/DailyQuestItem.h"

#include <algorithm>
#include <string>

void DailyQuestItem::SetData(std::shared_ptr<DailyQuestData> data) {
    data_ = std::move(data);
    if (engine::Text* t = titleText.Get()) t->SetText(data_ ? data_->Name : std::string());
    if (engine::Text* t = desText.Get()) t->SetText(data_ ? data_->Description : std::string());
    if (ListRewardItem* list = listReward.Get()) list->Display(data_ ? &data_->Rewards : nullptr);
    Refresh();
}

void DailyQuestItem::Refresh() {
    DailyQuestData* q = data_.get();
    // Without a quest the progress, button and claimed group stay as they were.
    if (!q) return;
    const int current = q->CurrentProgress();
    const int total = q->TotalProgress;
    const bool completed = q->IsCompleted();
    const bool claimed = q->IsClaimed();
    if (engine::Text* t = progressText.Get()) t->SetText(std::to_string(current) + "/" + std::to_string(total));
    // Progress 3 of 5 fills 0.6 of the bar; a target of 0 or less counts as full, which avoids
    // dividing by zero.
    if (engine::UiImage* fill = progressImage.Get())
        fill->fillAmount = total > 0 ? std::clamp(float(current) / float(total), 0.0f, 1.0f) : 1.0f;
    if (engine::Button* b = claimButton.Get()) b->gameObject().SetActive(completed && !claimed);
    if (ListRewardItem* list = listReward.Get()) list->gameObject().SetActive(!claimed);
    if (engine::GameObject* g = claimedGroup.Get()) g->SetActive(completed && claimed);
}

void DailyQuestItem::Claim() {
    if (DailyQuestData* q = data_.get()) q->Claim();
    // Needed here because the item listens to progress changes and not to OnClaim.
    Refresh();
}

void DailyQuestItem::Start() {
    subs_.clear();
    if (engine::Button* b = claimButton.Get()) subs_.push_back(b->onClick.Subscribe([this] { Claim(); }));
    // The event is shared by all quests, so others are filtered out by ID.
    subs_.push_back(DailyQuestData::OnChangeProgres.Subscribe([this](DailyQuestData& changed) {
        if (data_ && changed.HasSameID(*data_)) Refresh();
    }));
}

void DailyQuestItem::OnDestroy() {
    subs_.clear();
}
