/*
 * Holds the list of daily quests, resets them on the calendar's new-day event and tells whether
 * one is waiting to be claimed. The subscription lasts from SetUp to OnDestroy, as its handler
 * uses this object.
 */
#include "src/rewards/DailyQuestManager.h"

#include "src/rewards/DailyRewardManager.h"

void DailyQuestManager::SetUp() {
    // At waking, so the calendar's new-day check, made when it starts, finds it listening.
    newDay_ = DailyRewardManager::OnResetNewDay.Subscribe([this] { ResetQuests(); });
}

void DailyQuestManager::OnDestroy() {
    newDay_.Reset();
    Singleton::OnDestroy();
}

bool DailyQuestManager::HasCompletedQuest() const {
    if (const ListDailyQuestData* list = allQuest.Get())
        for (const auto& q : list->Datas)
            if (q && q->IsCompleted() && !q->IsClaimed()) return true;
    return false;
}

// Each reset also raises OnChangeProgres, which updates open quest items and the notification
// tick.
void DailyQuestManager::ResetQuests() {
    if (const ListDailyQuestData* list = allQuest.Get())
        for (const auto& q : list->Datas)
            if (q) q->ResetProgress();
}
