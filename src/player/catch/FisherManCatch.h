#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

#include <memory>
#include <vector>

class BagData;
class Fish;
class FishBag;
class FishCatcher;
class FisherMan;
class MarinerData;

/// A diver's side of catching: ties its catch volume to its main bag (the volume works only while
/// the bag has room), counts catches into the bag and flies them into the bag view.
class FisherManCatch : public engine::Behaviour {
public:
    static constexpr int kBaseBagCapacity = 5;

    /// Found among the children when unset.
    engine::Ref<FishCatcher> catcher;
    /// The current bag view.
    engine::Ref<FishBag> fishBag;
    /// The full-bag marker; the diver's own when unset.
    engine::Ref<engine::GameObject> maxObject;
    bool isUsingGlassTank = false;

    static int GetBagCapcityByLevel(int level) { return level + kBaseBagCapacity; }

    const std::shared_ptr<BagData>& MainBagData() const { return mainBag; }
    FishBag* CurrentBag() const { return fishBag.Get(); }
    FishCatcher* Catcher() const { return catcher.Get(); }
    bool IsActiving() const;

    void SetMainBag(std::shared_ptr<BagData> bag);
    void SetCurrentBag(FishBag* bag) { fishBag.Reset(bag); }
    /// Counts one unit at once, then plays the jump into the bag view.
    virtual void CatchFish(Fish* fish);
    /// Volume on exactly while the bag has room; full marker shown exactly while it has none.
    void CheckMax();
    /// The diver came into or left play.
    void Active(bool value);
    Fish* PopFirstFish();
    Fish* TryPopFish(const MarinerData& data);
    bool HasFish(const MarinerData& data) const;
    /// Capacity = level + base, plus the glass-tank bonus while it runs.
    void SetBagCapacityLevel(int level);

    void Awake() override;

private:
    Fish* FishOfKind(const std::shared_ptr<MarinerData>& data);
    void ShowMax(bool value);

    std::shared_ptr<BagData> mainBag;
    std::vector<engine::Subscription> bagSubscriptions_;
    engine::Subscription catchSubscription_;
    engine::Ref<FisherMan> fisherMan_;
    bool activing_ = false;
};
