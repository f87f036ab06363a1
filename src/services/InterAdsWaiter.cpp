/*
 * Decides when an interstitial may interrupt play and runs the countdown before it. A
 * once-a-second loop asks ShouldShow and calls ShowAds, which raises the overlay and starts the
 * Countdown routine. That routine requests the ad, and OnFullClosed restarts the gap if the ad was
 * shown.
 */
#include "src/services/InterAdsWaiter.h"

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "src/data/DataManager.h"
#include "src/services/AdManager.h"
#include "src/services/AquariumRemoteDataManager.h"

#include <algorithm>

namespace API::Ads {

// The routines take a Ref and resolve it again after each wait, because the component may be
// destroyed while they are suspended.
struct InterAdsWaiterRoutines {
    static engine::Routine CheckLoop(engine::Ref<InterAdsWaiter> self) {
        while (true) {
            InterAdsWaiter* w = self.Get();
            if (!w) co_return;
            if (w->ShouldShow()) w->ShowAds();
            co_await engine::Wait::Seconds(1.0);
        }
    }
    static engine::Routine Countdown(engine::Ref<InterAdsWaiter> self, float seconds) {
        float left = seconds;
        while (left > 0.0f) {
            co_await engine::Wait::NextFrame();
            InterAdsWaiter* w = self.Get();
            if (!w) co_return;
            left -= w->GetWorld().Clock().deltaTime;
            if (engine::UiImage* bar = w->progress.Get()) bar->fillAmount = std::clamp(left / seconds, 0.0f, 1.0f);
        }
        InterAdsWaiter* w = self.Get();
        if (!w) co_return;
        // Cleared before the manager is looked up, so a missing manager does not leave the waiter
        // blocked for good.
        w->isWaittingShow = false;
        w->SetOverlay(false);
        AdManager* ads = AdManager::Ins();
        if (!ads) co_return;
        ads->ShowFull("show_full", [self](bool shown) {
            if (InterAdsWaiter* again = self.Get()) again->OnFullClosed(shown);
        });
    }
};

double InterAdsWaiter::Now() const {
    return GetWorld().Clock().time;
}

void InterAdsWaiter::Start() {
    lastTimeShow = Now();
    GetTimeDelayShow();
    SetOverlay(false);
    StartRoutine(InterAdsWaiterRoutines::CheckLoop(engine::Ref<InterAdsWaiter>(this)));
}

// With a minimum of 20, 4 ads seen give 90 - 20 = 70 s, and from 14 seen (90 - 70 = 20) the gap
// stays at 20 s. Without an ad manager the minimum is 20 s.
void InterAdsWaiter::GetTimeDelayShow() {
    const int seen = std::max(0, DataManager::NumShowInter());
    const AdManager* ads = AdManager::Ins();
    const float minimum = ads ? static_cast<float>(ads->Setting.TimeBetweenShowFull) : 20.0f;
    timeDelayShow = std::max(90.0f - 5.0f * static_cast<float>(std::min(seen, 1000)), minimum);
}

bool InterAdsWaiter::ShouldShow() const {
    const AdManager* ads = AdManager::Ins();
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    // The level test is strict: a value of 3 allows the first ad at level 4. Without the remote
    // data object the limit is 0.
    const int levelStart = remote ? remote->LevelStartShowInter : 0;
    return ads && Now() > lastTimeShow + timeDelayShow && DataManager::Level() > levelStart && ads->CanShowFull() &&
           ads->IsInterReady() && !isWaittingShow;
}

void InterAdsWaiter::ShowAds() {
    if (isWaittingShow) return;
    SetOverlay(true);
    if (engine::UiImage* bar = progress.Get()) bar->fillAmount = 1.0f;
    isWaittingShow = true;
    // A zero or negative wait becomes 0.01 s, so the countdown waits at least one frame and the
    // bar divides by a positive length.
    StartRoutine(InterAdsWaiterRoutines::Countdown(engine::Ref<InterAdsWaiter>(this), std::max(timeWaitShow, 0.01f)));
}

void InterAdsWaiter::OnFullClosed(bool shown) {
    // An ad that did not show neither counts nor restarts the gap: the next ready one may come.
    if (!shown) return;
    // The gap runs from the moment the ad is reported closed, not from its request. The count is
    // raised before GetTimeDelayShow, which reads it for the next gap.
    lastTimeShow = Now();
    DataManager::SetNumShowInter(DataManager::NumShowInter() + 1);
    GetTimeDelayShow();
}

void InterAdsWaiter::SetOverlay(bool visible) {
    if (engine::GameObject* o = mainObject.Get()) o->SetActive(visible);
}

} // namespace API::Ads
