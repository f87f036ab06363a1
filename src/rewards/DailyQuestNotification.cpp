/*
 * Keeps a tick in step with the quest manager by checking again after each progress or claim
 * event; with no manager the tick is hidden.
 */
#include "src/rewards/DailyQuestNotification.h"

#include "src/rewards/DailyQuestData.h"
#include "src/rewards/DailyQuestManager.h"

void DailyQuestNotification::Check() {
    const DailyQuestManager* manager = DailyQuestManager::Ins();
    if (engine::GameObject* t = tick.Get()) t->SetActive(manager && manager->HasCompletedQuest());
}

void DailyQuestNotification::Start() {
    subs_.clear();
    subs_.push_back(DailyQuestData::OnChangeProgres.Subscribe([this](DailyQuestData&) { Check(); }));
    subs_.push_back(DailyQuestData::OnClaim.Subscribe([this](DailyQuestData&) { Check(); }));
    // Quests completed in an earlier run raise no event now, so the first state is checked
    // directly.
    Check();
}

void DailyQuestNotification::OnDestroy() {
    subs_.clear();
}
