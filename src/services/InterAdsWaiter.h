#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

namespace API::Ads {

/// Paces interstitials on the play screen: checks once a second and, when the gap has passed,
/// the level allows and an ad is ready, runs a short countdown and then shows the ad. The gap
/// starts at 90 s and shrinks by 5 s with every interstitial seen, down to the settings' minimum.
class InterAdsWaiter : public engine::Behaviour {
public:
    /// The countdown overlay.
    engine::Ref<engine::GameObject> mainObject;
    /// The countdown bar (a filled image).
    engine::Ref<engine::UiImage> progress;
    /// Seconds of countdown before the ad.
    float timeWaitShow = 2.0f;

    bool IsWaittingShow() const { return isWaittingShow; }
    float TimeDelayShow() const { return timeDelayShow; }
    double LastTimeShow() const { return lastTimeShow; }

    /// Starts the countdown and then the interstitial.
    void ShowAds();
    /// The gap: max(90 - 5 x interstitials seen, the settings' minimum).
    void GetTimeDelayShow();
    /// Whether every condition for an ad holds now.
    bool ShouldShow() const;

    void Start() override;

private:
    friend struct InterAdsWaiterRoutines;
    double Now() const;
    void SetOverlay(bool visible);
    void OnFullClosed(bool shown);

    float timeDelayShow = 20.0f;
    double lastTimeShow = 0.0;
    bool isWaittingShow = false;
};

} // namespace API::Ads
