#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/event/Subscription.h"
#include "src/core/Singleton.h"
#include "src/rewards/ListDailyQuestData.h"

/// The daily quests: all reset when the reward calendar sees a new day.
class DailyQuestManager : public BrivoExtension::Common::Singleton<DailyQuestManager> {
public:
    engine::AssetRef<ListDailyQuestData> allQuest;

    const ListDailyQuestData* AllQuest() const { return allQuest.Get(); }
    /// Some quest reached its target and is not claimed.
    bool HasCompletedQuest() const;
    void ResetQuests();

    void OnDestroy() override;

protected:
    void SetUp() override;

private:
    engine::Subscription newDay_;
};
