/*
 * Keeps a quest's progress and claimed flag in the preferences under keys built from its ID, and
 * works out completion from the save on each call. Changes of progress pass through
 * SetCurrentProgress, which saves, notifies listeners and, on completion, advances the linked
 * quests.
 */
#include "src/rewards/DailyQuestData.h"

#include "engine/prefs/PreferenceStore.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/services/AnalyticsLogger.h"

#include <algorithm>
#include <limits>

using BrivoExtension::PreferenceStoreExtension;

namespace {
constexpr int kMaxProgress = std::numeric_limits<int>::max();
}

int DailyQuestData::SavedProgress() const {
    return PreferenceStoreExtension::GetIntInRange(PROGRESS_KEY(), 0, 0, kMaxProgress);
}

int DailyQuestData::CurrentProgress() const {
    return std::min(SavedProgress(), TotalProgress);
}

void DailyQuestData::SetCurrentProgress(int value) {
    const bool wasCompleted = IsCompleted();
    engine::Prefs().SetInt(PROGRESS_KEY(), std::max(0, value));
    OnChangeProgres(*this);
    // Only the step that completes it: writing a completed quest again must not count twice.
    if (wasCompleted || !IsCompleted()) return;
    // The new progress is already saved, so two quests linked to each other do not loop: the first
    // is complete and its IncreaseProgress returns early.
    for (const auto& other : CompleteOtherQuests)
        if (DailyQuestData* q = other.Get(); q && q != this) q->IncreaseProgress(1);
}

void DailyQuestData::IncreaseProgress(int num) {
    if (num <= 0) return;
    const int saved = SavedProgress();
    if (saved >= TotalProgress) return;
    // With a target of 5, saved 3 and num 4, this saves 7 while CurrentProgress gives 5.
    SetCurrentProgress(PreferenceStoreExtension::AddClamped(std::min(saved, TotalProgress), num, 0, kMaxProgress));
}

bool DailyQuestData::IsClaimed() const {
    return PreferenceStoreExtension::GetBool(CLAIMED_KEY(), false);
}

void DailyQuestData::Claim() {
    if (!IsCompleted() || IsClaimed()) return;
    API::LogEvent::AnalyticsLogger::LogClaimDailyQuest(ID);
    // Saved before the event and the rewards, so listeners that check IsClaimed, and a nested
    // Claim, already see it claimed.
    PreferenceStoreExtension::SetBool(CLAIMED_KEY(), true);
    OnClaim(*this);
    for (const auto& reward : Rewards)
        if (reward) reward->Claim();
}

void DailyQuestData::ResetProgress() {
    SetCurrentProgress(0);
    PreferenceStoreExtension::SetBool(CLAIMED_KEY(), false);
}
