#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/DateTime.h"
#include "engine/event/Event.h"
#include "src/core/Singleton.h"
#include "src/game/DailyRewardOffer.h"
#include "src/rewards/ListDailyRewardData.h"

#include <string>
#include <vector>

/// The reward calendar: each start of the game on a later calendar date than the last start
/// unlocks the next day; unlocked days stay claimable until claimed; after the last day the
/// calendar starts again at day 1 with every day unclaimed.
class DailyRewardManager : public BrivoExtension::Common::Singleton<DailyRewardManager>, public DailyRewardOffer {
public:
    static constexpr const char* CURRENT_DAY_KEY = "CURRENT_DAILY_REWARD_DAY";
    static constexpr const char* CLAIMED_KEY = "IS_CLAIM_REWARD_AT";
    static constexpr const char* LAST_LOGIN_KEY = "LAST_TIME_LOGIN";

    engine::AssetRef<ListDailyRewardData> listData;
    /// Testing switch: every start counts as a new day.
    bool isHackNewDay = false;

    /// The first start of a new day, before its day is unlocked (the daily quests reset on it).
    static inline engine::Event<> OnResetNewDay;

    /// Days unlocked: day indices below it are claimable.
    static int CurrentDailyRewardDay();
    static void SetCurrentDailyRewardDay(int day);
    /// The local time of the last start; 1 January of year 1 before the first.
    static engine::DateTime LastTimeLogin();
    static void SetLastTimeLogin(const engine::DateTime& time);
    static bool IsClaimedRewardAt(int day);
    /// Saves the day as claimed and logs the claim.
    static void ClaimRewardAt(int day);

    const ListDailyRewardData* ListData() const { return listData.Get(); }
    int DayCount() const;
    bool CanRewardDaily() override;
    /// Claims every unlocked day not yet claimed, in order; the indices claimed.
    std::vector<int> ClaimAll();

    /// The new-day check, once per manager: at its start, or earlier when asked first.
    void CheckNewDay();

    void Start() override;

protected:
    void SetUp() override;

private:
    bool checked_ = false;
};
