#include "src/rewards/DailyRewardManager.h"

#include "engine/assets/Json.h"
#include "engine/assets/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/DateTimeExtension.h"
#include "src/core/JsonDateTime.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/player/bag/LimitedInventory.h"
#include "src/services/AnalyticsLogger.h"

#include <algorithm>

using BrivoExtension::PreferenceStoreExtension;

namespace {

// Far above any calendar: a damaged counter is read within it and wraps at the next new day.
constexpr int kMaxDay = 100000;

std::string ClaimedKey(int day) {
    return DailyRewardManager::CLAIMED_KEY + std::to_string(day);
}

/// The saved date form, `{"value":N}`, as text.
std::string DateText(const engine::DateTime& time) {
    return engine::Json{{"value", BrivoExtension::JsonDateTime(time).value}}.dump();
}

} // namespace

int DailyRewardManager::CurrentDailyRewardDay() {
    return PreferenceStoreExtension::GetIntInRange(CURRENT_DAY_KEY, 0, 0, kMaxDay);
}

void DailyRewardManager::SetCurrentDailyRewardDay(int day) {
    engine::Prefs().SetInt(CURRENT_DAY_KEY, day);
}

engine::DateTime DailyRewardManager::LastTimeLogin() {
    const engine::DateTime never = engine::DateTime::FromParts(1, 1, 1, 0, 0, 0, engine::DateTimeKind::Local);
    const std::string text = engine::Prefs().GetString(LAST_LOGIN_KEY);
    if (text.empty()) return never;
    // The saved form first; then the text form the bag refill writes (and the older
    // culture-dependent one), so the same date reads the same on every device.
    if (auto j = engine::ParseJsonSafe<engine::Json>(text, LAST_LOGIN_KEY, nullptr);
        j && j->is_object() && j->contains("value") && (*j)["value"].is_number_integer()) {
        BrivoExtension::JsonDateTime saved;
        saved.value = (*j)["value"].get<std::int64_t>();
        engine::DateTime time = saved.ToDateTime();
        return time.kind == engine::DateTimeKind::Utc ? time.ToLocalTime() : time;
    }
    engine::DateTime parsed;
    if (LimitedInventory::ParseDate(text, parsed)) return parsed;
    engine::Log::Warningf("Unreadable last start '{}' under {}; taken as never", text, LAST_LOGIN_KEY);
    return never;
}

void DailyRewardManager::SetLastTimeLogin(const engine::DateTime& time) {
    engine::Prefs().SetString(LAST_LOGIN_KEY, DateText(time));
}

bool DailyRewardManager::IsClaimedRewardAt(int day) {
    return PreferenceStoreExtension::GetBool(ClaimedKey(day), false);
}

void DailyRewardManager::ClaimRewardAt(int day) {
    PreferenceStoreExtension::SetBool(ClaimedKey(day), true);
    API::LogEvent::AnalyticsLogger::LogClaimDailyReward(day);
}

int DailyRewardManager::DayCount() const {
    const ListDailyRewardData* list = listData.Get();
    return list ? static_cast<int>(list->Datas.size()) : 0;
}

void DailyRewardManager::SetUp() {
    Announce(this);
}

void DailyRewardManager::Start() {
    CheckNewDay();
}

void DailyRewardManager::CheckNewDay() {
    if (checked_) return;
    checked_ = true;
    const engine::DateTime now = engine::Calendar::Now();
    // Only a later calendar date counts: a clock set back unlocks nothing, and since the
    // start is saved whatever the date, the next later date unlocks again.
    const bool newDay = isHackNewDay || BrivoExtension::DateTimeExtension::IsDayAfter(now, LastTimeLogin());
    engine::PrefEntries writes;
    if (newDay) {
        OnResetNewDay();
        const int days = DayCount();
        int day = CurrentDailyRewardDay() + 1;
        if (day > days) {
            day = days > 0 ? 1 : 0;
            for (int d = 0; d < days; ++d)
                writes.emplace_back(ClaimedKey(d), engine::PrefValue(0));
        }
        writes.emplace_back(CURRENT_DAY_KEY, engine::PrefValue(day));
    }
    writes.emplace_back(LAST_LOGIN_KEY, engine::PrefValue(DateText(now)));
    // All together: a quit half-way must not unlock the day again at the next start.
    engine::Prefs().SetMany(writes);
}

bool DailyRewardManager::CanRewardDaily() {
    CheckNewDay();
    const int due = std::min(DayCount(), CurrentDailyRewardDay());
    for (int d = 0; d < due; ++d)
        if (!IsClaimedRewardAt(d)) return true;
    return false;
}

std::vector<int> DailyRewardManager::ClaimAll() {
    CheckNewDay();
    std::vector<int> claimed;
    const ListDailyRewardData* list = listData.Get();
    const int due = std::min(DayCount(), CurrentDailyRewardDay());
    for (int d = 0; d < due; ++d) {
        if (IsClaimedRewardAt(d)) continue;
        // Given, then saved as claimed: the screen shows a day claimed only from the save.
        if (const auto& day = list->Datas[static_cast<std::size_t>(d)]) day->Claim();
        ClaimRewardAt(d);
        claimed.push_back(d);
    }
    return claimed;
}
