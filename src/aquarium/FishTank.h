#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "src/data/MarinerData.h"
#include "src/player/triggers/IPlayerStayTrigger.h"
#include "src/progress/LockedFeature.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BrivoExtension::Common {
class RecylableObject;
}
class AquariumModel;
class Fish;
class FishPool;
class FishTankModel;
class IRepairBubble;
class ITankCountIndicator;

/// A display tank for one kind of fish: bought at a buy zone, filled one fish per stay call
/// from the bag of the player standing at it, emptied by buyers; breaks and is repaired.
/// Its fish count and broken flag are saved; the fish themselves are rebuilt on every load.
class FishTank : public LockedFeature, public IPlayerStayTrigger {
public:
    static constexpr const char* kFishCountKey = "FishCount";
    static constexpr const char* kBrokenKey = "IsFishTankBroken";
    static constexpr float kJumpTime = 1.0f;
    static constexpr float kJumpForce = 7.0f;
    static constexpr float kRepairSeconds = 3.0f;
    static constexpr float kFocusSeconds = 1.5f;

    engine::AssetRef<MarinerData> fishData;
    /// Hidden while the tank is broken.
    std::vector<engine::Ref<engine::GameObject>> breakOffObjects;
    /// Where restored and offered fish appear before jumping in.
    engine::Ref<engine::GameObject> spawnFishPoint;
    /// Pooled effect played when a repair starts.
    engine::Ref<BrivoExtension::Common::RecylableObject> repairFx;
    /// What the camera looks at while the tank breaks or is repaired.
    engine::Ref<engine::GameObject> cameraFT;
    /// Buying the tank raises the player's level.
    bool upLevel = true;
    /// Always takes fish, whatever its count.
    bool infinityCapacity = false;
    /// Pipe level played to repair this tank.
    int PipeLevel = 0;

    /// Every fish pushed into any tank by play (not the ones rebuilt from the save at load).
    static inline engine::Event<> OnPushFishStatic;
    /// A player carrying this kind stands at the full tank.
    static inline engine::Event<FishTank&> OnTryPushWhenFull;
    /// Every fish pushed into this tank, restored ones included.
    engine::Event<> OnPushFish;

    MarinerData* FishData() const { return fishData.Get(); }
    const std::shared_ptr<MarinerData>& FishDataPtr() const { return fishData.asset; }
    std::string FishCountKey() { return kFishCountKey + UniqueID(); }
    std::string BrokenKey() { return kBrokenKey + UniqueID(); }
    int FishCount();
    /// Saved at once, never below 0; refreshes the count indicator.
    void SetFishCount(int count);
    bool IsBroken();
    void SetIsBroken(bool broken);
    int Capacity() const { return capacity; }
    bool IsRepairing() const { return isRepairing; }
    /// False while locked or broken (unless infinite) and once the count reaches the capacity.
    bool CanGetFish();
    bool CanPopFish() const;
    /// Unlocked, not broken or repairing, and with a model to show the break on.
    bool CanBreak();

    FishPool* Pool() const { return pool.Get(); }
    FishTankModel* TankModel() const { return tankModel.Get(); }
    AquariumModel* ModelManager() const { return modelManager.Get(); }
    ITankCountIndicator* CountIndicator() const;
    IRepairBubble* RepairPoint() const;
    const std::vector<engine::Ref<Fish>>& SpawnedFishes() const { return spawnedFishes; }
    /// Fish counted in but still jumping.
    std::size_t FlyingCount() const { return flying_.size(); }

    void SetData(std::shared_ptr<MarinerData> data) { fishData.asset = std::move(data); }
    void OnPlayerStay(Player& player) override;
    void AddFish(Fish* fish);
    /// A random fish taken out, counted out; none (and the count untouched) when there is none.
    Fish* PopFish();
    /// Counts the fish in and pushes it into the tank.
    void BonusFish(Fish* fish);
    /// Counts `quantity` in and spawns that many new fish.
    void BonusFish(int quantity);
    /// Spawns fish without counting them (the count already holds them).
    void SpawnFish(int quantity);
    void Break();
    void Repair();
    void Focus();
    /// Offers extra fish; `finish` runs once the offer is over, however it closes.
    void ShowGetMoreFish(std::function<void()> finish);
    void SetBreakState(bool isBreak);

    void Awake() override;

protected:
    void SetUpState() override;
    void OnUnlocked() override;

private:
    struct FlyingFish {
        engine::Ref<Fish> fish;
        std::uint32_t generation = 0;
    };
    friend struct FishTankRoutines;

    void SpawnFish(int quantity, bool raiseStatic);
    void PushFish(Fish* fish, bool raiseStatic);
    void Land(Fish* fish, std::uint32_t generation);
    void OnModelRespawn(engine::GameObject& model);
    void OnChangeTankCapacity(int value);
    void RefreshCount();
    void RecycleAllFish();
    void PruneSpawned();
    void AfterMoreFish(int count, std::function<void()> finish);
    glm::vec3 SpawnPosition() const;
    glm::vec3 LandingPoint() const;

    engine::Ref<FishPool> pool;
    engine::Ref<FishTankModel> tankModel;
    engine::Ref<AquariumModel> modelManager;
    engine::Ref<engine::Component> countFP;
    engine::Ref<engine::Component> repairPoint;
    std::vector<engine::Ref<Fish>> spawnedFishes;
    std::vector<FlyingFish> flying_;
    int capacity = 5;
    bool isRepairing = false;
    bool tankSetUp_ = false;
    engine::Subscription onCapacity_;
    engine::Subscription onRespawn_;
};
