#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"

#include <memory>
#include <vector>

namespace BrivoExtension::Common {
class RecylableObject;
}
class BagData;
class Fish;
class FishBag;
class FishCatcher;
class MarinerData;

/// Base of catching divers (the player, ships). Ties the catch volume to the main bag: the
/// volume works only while the bag has room. Creation runs GetNecessaryComponents, Init and
/// RegisterEvents through the virtual slots (the catch volume is found before and connected
/// after them, so subclasses need not call the base slots); destruction runs UnregisterEvents.
class FisherMan : public engine::Behaviour {
public:
    static constexpr int kBaseBagCapacity = 5;

    /// Camera follow target while this diver is in play.
    engine::Ref<engine::GameObject> activeCFT;
    /// Full-bag marker above the diver.
    engine::Ref<engine::GameObject> maxObject;
    /// Where collected products land (local position under the diver).
    engine::Ref<engine::GameObject> collectPosition;
    engine::Ref<engine::GameObject> fishBagAnchor;
    /// Pooled effect played by Active(..., withEffect).
    engine::Ref<BrivoExtension::Common::RecylableObject> smokeParticle;
    /// The current bag view.
    engine::Ref<FishBag> fishBag;
    bool isUsingGlassTank = false;

    /// Raised when the camera moves to a diver.
    static inline engine::Event<engine::Transform&> OnRefocus;

    static int GetBagCapcityByLevel(int level) { return level + kBaseBagCapacity; }

    bool IsActiving() const { return isActiving_; }
    FishCatcher* Catcher() const { return catcher_.Get(); }
    FishBag* CurrentBag() const { return fishBag.Get(); }
    void SetCurrentBag(FishBag* bag);
    const std::shared_ptr<BagData>& MainBagData() const { return mainBagData_; }

    /// Keeps the bag and follows its count and capacity changes.
    void SetMainBag(std::shared_ptr<BagData> bag);
    /// Counts one unit into the main bag at once, then plays the jump into the bag view.
    virtual void CatchFish(Fish* fish);
    /// Volume on exactly while the bag has room, full marker shown exactly while it has none.
    void CheckMax();
    Fish* PopFirstFish();
    /// One fish of that kind out of the bag, or null when the bag holds none.
    Fish* TryPopFish(const MarinerData& data);
    bool HasFish(const MarinerData& data) const;
    virtual void Active(bool value, bool withEffect);
    /// Blends the camera to this diver and makes it the followed one.
    void RefocusCamera();
    /// Money piles and products: they jump into the diver and go back to their pool.
    void Collect(BrivoExtension::Common::RecylableObject* product);
    /// Capacity = level + base, plus the glass-tank bonus while it runs.
    void SetBagCapacityLevel(int level);
    void SetMaxLocalYPos(float yPos);

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void GetNecessaryComponents() {}
    virtual void Init() {}
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}

    bool isActiving_ = false;

private:
    Fish* FishOfKind(const std::shared_ptr<MarinerData>& data);
    void ShowMax(bool value);

    engine::Ref<FishCatcher> catcher_;
    std::shared_ptr<BagData> mainBagData_;
    std::vector<engine::Subscription> bagSubscriptions_;
    engine::Subscription catchSubscription_;
};
