#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/event/Event.h"
#include "src/aquarium/IQuestProgress.h"
#include "src/data/BaseData.h"
#include "src/rewards/RewardData.h"

#include <memory>
#include <string>
#include <vector>

/// One daily quest: a saved counter towards `TotalProgress`, claimable once when reached for
/// its rewards, reset every new day.
class DailyQuestData : public BaseData, public IQuestProgress {
public:
    int TotalProgress = 1;
    std::vector<std::shared_ptr<RewardData>> Rewards;
    /// Quests that gain 1 when this one completes.
    std::vector<engine::AssetRef<DailyQuestData>> CompleteOtherQuests;

    /// After every change of progress.
    static inline engine::Event<DailyQuestData&> OnChangeProgres;
    static inline engine::Event<DailyQuestData&> OnClaim;

    std::string PROGRESS_KEY() const { return "DAILY_QUEST_PROGRESS_" + ID; }
    std::string CLAIMED_KEY() const { return "DAILY_QUEST_CLAIMED_" + ID; }

    /// The saved progress, which may pass the target.
    int SavedProgress() const;
    bool IsCompleted() const { return SavedProgress() >= TotalProgress; }
    /// The progress shown: never above the target.
    int CurrentProgress() const;
    /// Saves `value`; the step that completes the quest advances `CompleteOtherQuests` once.
    void SetCurrentProgress(int value);
    void IncreaseProgress(int num) override;
    bool IsClaimed() const;
    /// Claims a completed quest once: saved as claimed, then its rewards are given.
    virtual void Claim();
    void ResetProgress();
};
