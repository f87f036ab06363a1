/*
 * Passes each request to the ad manager and shares a small state block with the callback, so a
 * result that arrives after the watch is destroyed finds `alive` false and stops there.
 */
#include "src/game/RewardedVideoWatch.h"

#include "src/game/GameManager.h"
#include "src/services/AdManager.h"

RewardedVideoWatch::~RewardedVideoWatch() {
    state_->alive = false;
}

void RewardedVideoWatch::Request(const std::string& placement, std::function<void()> watched) {
    if (state_->waiting) return;
    const GameManager* gm = GameManager::Ins();
    API::Ads::AdManager* ads = API::Ads::AdManager::Ins();
    if (!gm || !gm->CanShowAds() || !ads) {
        if (watched) watched();
        return;
    }
    // Set before the call, so a callback that comes back from inside ShowRewardedVideo still has
    // the last word.
    state_->waiting = true;
    ads->ShowRewardedVideo(placement, [state = state_, watched = std::move(watched)](bool rewarded) {
        if (!state->alive) return;
        state->waiting = false;
        if (rewarded && watched) watched();
    });
}
