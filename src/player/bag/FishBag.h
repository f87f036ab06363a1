#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

class BagData;
class Fish;
class FishPool;
class MarinerData;

/// The bag on a diver's back: small copies of the caught fish and the jump of a catch into it.
class FishBag : public engine::Behaviour {
public:
    using Finish = std::function<void()>;
    /// A flight longer than this lands at once (the diver outran the fish).
    static constexpr float kMaxFlightSeconds = 3.0f;

    /// Keep caught fish visible; otherwise they go back to the pool after their jump.
    bool needStoreFish = true;
    engine::Ref<FishPool> storePool;
    engine::Ref<engine::GameObject> getFishPoint;
    engine::Ref<engine::GameObject> uiCollectFishPosition;
    engine::Ref<engine::GameObject> maxObject;

    engine::Transform* GetFishPoint() const;
    engine::Transform* UICollectFishPosition() const;
    const std::vector<engine::Ref<Fish>>& StoredFishes() const { return storedFishes; }

    /// The fish jumps into the bag; `finish` runs once after it landed, whatever happens on the way.
    virtual void CatchFish(Fish* fish, Finish finish);
    void StoreFish(const BagData& bag);
    /// Removes and returns the first stored fish of that kind.
    Fish* GetFish(const MarinerData& data);
    void ClearStoredFishes();
    /// Something was taken out.
    void Pop();
    /// Bounces played so far (the look is authored content).
    int BounceCount() const { return bounces_; }

protected:
    void Store(Fish* fish);
    void Land(Fish* fish, Finish finish);
    void Bounce(Finish finish);

    std::vector<engine::Ref<Fish>> storedFishes;
    int bounces_ = 0;
};
