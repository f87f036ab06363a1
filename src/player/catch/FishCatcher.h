#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "src/marine/IFishCatcher.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CatchGraphic;
class Fish;

/// A diver's catch volume: notices fish inside its trigger, times catches on them, and reports
/// each completed catch.
class FishCatcher : public engine::Behaviour, public IFishCatcher {
public:
    bool isUnlimited = false;
    /// Most catches at once when limited.
    int capacity = 1;
    engine::Ref<CatchGraphic> graphic;
    /// Played on each completed catch.
    engine::AssetRef<engine::AudioClip> catchSound;
    /// Share of the catch time saved (vehicles).
    float reduceTimeCatch = 0.0f;

    engine::Event<Fish*> OnCatchedFish;

    bool IsActiving() const { return isActiving; }
    bool IsCatching() const { return !catchingFishes.empty(); }
    const std::vector<engine::Ref<Fish>>& InRangeFishes() const { return inRangeFishes; }
    const std::vector<engine::Ref<Fish>>& CatchingFishes() const { return catchingFishes; }

    void Active(bool value);
    void SetReduceTimeCatch(float value) { reduceTimeCatch = value; }
    /// Called by the fish when its catch time has run out.
    void CatchFish(Fish* fish) override;
    /// The fish ended its running catch itself (caught by someone else, returned to the pool).
    void CancelCatch(Fish* fish) override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

private:
    bool RemoveFrom(std::vector<engine::Ref<Fish>>& list, Fish* fish);
    void HideWhenIdle();
    void ShowProgress();

    std::vector<engine::Ref<Fish>> inRangeFishes;
    std::vector<engine::Ref<Fish>> catchingFishes;
    /// Rebuilt each frame; kept to avoid allocating.
    std::vector<Fish*> catchable_;
    bool isActiving = false;
    /// Start (game time) and length of each running catch, for the ring's band.
    std::unordered_map<const Fish*, std::pair<double, float>> catchTimes_;
};
