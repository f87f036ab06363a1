#pragma once

#include "app/TypeCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/rewards/DailyQuestManager.h"
#include "src/rewards/DailyRewardManager.h"
#include "src/rewards/RewardData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rewards_test {

/// A reward that remembers who claimed it, in order.
class RecordingReward : public RewardData {
public:
    RecordingReward(std::string id, std::vector<std::string>* log) : log_(log) { ID = std::move(id); }
    void Claim() override { log_->push_back(ID); }

private:
    std::vector<std::string>* log_;
};

/// A calendar of `days` days, each with one recording reward, and starts of the game at fixed
/// dates: each start is a new manager on the same save, as a restart makes.
class DailyRewardFixture : public ::testing::Test {
protected:
    explicit DailyRewardFixture(int days = 7) {
        game::RegisterAllTypes();
        calendar = std::make_shared<ListDailyRewardData>();
        for (int d = 0; d < days; ++d) {
            auto day = std::make_shared<DailyRewardData>();
            day->ID = "day" + std::to_string(d + 1);
            day->Datas.push_back(std::make_shared<RecordingReward>(day->ID, &claims));
            calendar->Datas.push_back(day);
        }
    }
    ~DailyRewardFixture() override { engine::Calendar::SetFixedUtc(nullptr); }

    /// Noon, so the local date is the same as the universal one in any zone within 11 hours.
    static engine::DateTime Noon(int year, int month, int day) {
        return engine::DateTime::FromParts(year, month, day, 12, 0, 0, engine::DateTimeKind::Utc);
    }

    /// Starts the game at `utc`: the previous session's managers go, new ones start.
    DailyRewardManager* StartAt(const engine::DateTime& utc) {
        engine::Calendar::SetFixedUtc(&utc);
        if (session) w->Destroy(session);
        w.Step();
        session = w->CreateObject("Daily Rewards");
        if (quests) session->AddComponent<DailyQuestManager>()->allQuest.asset = quests;
        manager = session->AddComponent<DailyRewardManager>();
        manager->listData.asset = calendar;
        w.Step();
        return manager;
    }

    /// Indices of the days the calendar would let the player claim now.
    std::vector<int> Claimable() const {
        std::vector<int> out;
        for (int d = 0; d < static_cast<int>(calendar->Datas.size()); ++d)
            if (d < DailyRewardManager::CurrentDailyRewardDay() && !DailyRewardManager::IsClaimedRewardAt(d))
                out.push_back(d);
        return out;
    }

    engine::test::TestWorld w;
    std::shared_ptr<ListDailyRewardData> calendar;
    std::shared_ptr<ListDailyQuestData> quests;
    std::vector<std::string> claims;
    engine::GameObject* session = nullptr;
    DailyRewardManager* manager = nullptr;
};

} // namespace rewards_test
