#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "src/marine/FishAnimationController.h"
#include "src/marine/Mariner.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {
class Collider;
}
namespace BrivoExtension::Common {
class Transformer;
}
class IFishCatcher;
class FishModel;
class FishMover;
class FishPool;
class ProgressFollowPoint;

/// A swimming creature: free in the sea, confined in a tank, or shown in a bag. Skips its
/// per-frame work while neither on screen nor near the followed diver.
class Fish : public Mariner {
public:
    /// Scale of the splash effect.
    float size = 1.0f;
    engine::Ref<BrivoExtension::Common::RecylableObject> waterSplashEffectPrefab;
    engine::Ref<engine::GameObject> modelParent;
    /// Graphics root, shown only while on screen.
    engine::Ref<engine::GameObject> main;
    /// Anchor of the catch ring (found among the children when not set).
    engine::Ref<ProgressFollowPoint> progress;

    bool isOnSea = true;
    bool isFree = false;
    bool canBeSaw = false;
    bool canActive = false;
    bool isInbound = false;
    int numCheckSaw = 0;
    int idleUpdateNum = 0;
    glm::vec3 injectPosition{0.0f};

    FishModel* CurrentModel() const { return currentModel.Get(); }
    FishMover* Mover() const { return mover.Get(); }
    FishPool* Pool() const { return pool.Get(); }
    FishAnimationController* AnimationController() const { return animationController.Get(); }
    BrivoExtension::Common::Transformer* Transformer() const { return transformer.Get(); }
    engine::GameObject* NearbyStranger() const { return nearbyStranger.Get(); }

    /// Where a fish at `fish` goes so it does not swim through a swimmer at `diver` heading along
    /// `heading`: a swimmer lies flat, fins behind him and head in front, so his body is a
    /// capsule along the heading. Height is kept; a fish already clear stays where it is.
    static glm::vec3 ClearOfSwimmer(const glm::vec3& fish, const glm::vec3& diver, const glm::vec3& heading);
    /// Reach of a swimmer's body behind and ahead of his position, and the room kept around it
    /// (his half-width and a fish's).
    static constexpr float kSwimmerBehind = 1.0f;
    static constexpr float kSwimmerAhead = 0.9f;
    static constexpr float kSwimmerClearance = 0.65f;
    bool IsFree() const { return isFree; }

    void GetNeccessaryComponents() override;
    void SetData(std::shared_ptr<MarinerData> value) override;
    void SetPool(FishPool* value, bool free);
    void Active(bool value) override;
    /// Ignored while a catch runs; completes into `catcher.CatchFish` after the catch time.
    /// `owner` is the component that implements `catcher`: the catch ends quietly once it is gone.
    void StartCatch(engine::Component* owner, IFishCatcher* catcher, float reduceTime);
    void StopCatch();
    /// Seconds a catch lasts with the given saved share.
    float CatchDuration(float reduceTime) const;
    void BeCatched() override;
    void OnPlayerGetInRange(engine::GameObject* fisherman) override;
    void OnPlayerGetOutRange(engine::GameObject* fisherman) override;
    void ResetModel(BrivoExtension::Common::RecylableObject* modelTemplate);
    void ChangeAnim(AnimalAnimationState state);

    void OnSpawn() override;
    void Recyle() override;
    void Update() override;

private:
    void CheckVisible();
    void CheckWaterSurface();
    void IdleUpdate();
    void Splash();
    /// Ends a catch still held by a catcher (capture by someone else, return to the pool).
    void CancelRunningCatch();

    engine::Ref<FishModel> currentModel;
    engine::Ref<FishMover> mover;
    engine::Ref<FishAnimationController> animationController;
    engine::Ref<engine::Collider> _mCollider;
    engine::Ref<BrivoExtension::Common::Transformer> transformer;
    engine::Ref<FishPool> pool;
    engine::Ref<engine::GameObject> nearbyStranger;
    engine::Ref<engine::Component> catcherOwner_;
    IFishCatcher* catcher_ = nullptr; // valid while catcherOwner_ is alive
    engine::RoutineHandle catchRoutine_;
    engine::RoutineHandle escapeRoutine_;
};
