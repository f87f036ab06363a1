#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/npc/Bot.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}
class BagData;
class CharacterJumper;
class EnvirontmentChecker;
class Fish;
class FishBag;
class FishManager;
class FishTank;
class FishermanAnimator;
class LockedFeature;
class MarinerData;
class SwimSet;
class WorkerManager;

/// A hired diver that keeps the display tanks stocked: rests while every tank it serves is
/// full, otherwise jumps into the sea at the dive point, catches a bag of five and puts them
/// into tanks that take their kind, one per interaction delay. Bought as a locked feature.
class WorkerBot : public Bot<WorkerBot> {
public:
    static constexpr int kBagCapacity = 5;
    static constexpr float kJumpForce = 9.0f;
    static constexpr float kJumpFall = 12.0f;
    /// Deliveries are made from this far off a tank, in a random direction.
    static constexpr float kTankDistance = 6.0f;
    /// Game seconds between the unlock set-up and the first rest.
    static constexpr float kStartDelay = 0.5f;

    engine::Ref<engine::ParticleSystem> getWetParticle;
    engine::Ref<engine::GameObject> followTrans;
    float groundMoveSpeed = 4.0f;
    float waterMoveSpeed = 6.0f;
    engine::Ref<BrivoExtension::Common::RecylableObject> waterSplash;
    engine::Ref<WorkerManager> Manager;
    engine::Ref<CharacterJumper> jumper;
    std::vector<engine::AssetRef<MarinerData>> CatchableMariner;
    std::vector<engine::Ref<FishTank>> WorkingTanks;
    std::vector<engine::Ref<FishManager>> WorkingFishPools;
    engine::Ref<engine::GameObject> RestPoint;
    float CatchFishRange = 1.5f;
    std::shared_ptr<BagData> MainBagData;
    engine::Ref<FishBag> Bag;
    engine::Ref<FishermanAnimator> animator;
    engine::Ref<SwimSet> swimSet;
    engine::Ref<EnvirontmentChecker> environmentChecker;
    engine::Ref<LockedFeature> locked;

    virtual void CatchFish(Fish& fish);
    /// One fish of the kind out of the bag, as an object to put in a tank; null when the bag
    /// holds none of it (or no object could be made: the tank is then credited by count).
    Fish* TryPopFish(const MarinerData& kind, bool& popped);
    FishTank* GetDropableTank(const std::string& id) const;
    bool CanCatchFish() const;
    FishManager* GetRandomCatchableFishManager() const;
    /// The nearest free, active fish of the population to the worker.
    Fish* NearestFish(const FishManager& pool) const;
    void Jump();
    void StopJump();
    bool IsWorking() const { return working_; }
    bool IsInSea() const { return inSea_; }

    void Start() override;
    void Update() override;

protected:
    void GetNeccessaryComponents() override;
    void RegisterEvents() override;
    void Init() override;
    /// A worker is never recycled: a delivery point it cannot get to is swapped for another.
    void OnStuck() override;

private:
    friend struct WorkerRoutines;
    void StartWork();
    void EnterSea();
    void ExitSea();
    void Splash();

    std::vector<engine::Subscription> subs_;
    bool working_ = false;
    bool startScheduled_ = false;
    bool inSea_ = false;
};
