#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "src/core/Caller.h"
#include "src/core/RecylableObject.h"
#include "src/data/VehicleData.h"
#include "src/player/FisherMan.h"
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}
namespace BrivoExtension::Animation {
class AnimationEventTrigger;
}
class EnvirontmentChecker;
class FishermanAnimator;
class FootPrinter;
class IPlayerVehicles;
class PlayerMover;
class SwimSet;

/// The diver steered by the player: walks, swims at the surface, dives off boards in an arc.
/// One per map.
class Player : public FisherMan {
public:
    static constexpr float kAirInputScale = 0.4f;
    static constexpr float kDiveFallVelocity = 12.0f;
    static constexpr float kDiveJumpForce = 9.0f;
    static constexpr float kUpFallVelocity = 14.0f;

    engine::Ref<BrivoExtension::Common::RecylableObject> moneyPrefab;
    engine::Ref<engine::ParticleSystem> getWetParticle;
    /// Pooled splash template.
    engine::Ref<BrivoExtension::Common::RecylableObject> waterSplash;
    /// Camera follow target at start.
    engine::Ref<engine::GameObject> startCFT;
    /// The model shown or hidden by Active.
    engine::Ref<engine::GameObject> character;
    /// One of each list, chosen at random, on the splash and on leaving the sea.
    std::vector<engine::AssetRef<engine::AudioClip>> diveEndSounds;
    std::vector<engine::AssetRef<engine::AudioClip>> outWaterSounds;
    /// Paces the stay notifications of the triggers the player stands in.
    BrivoExtension::Common::DelayCaller caller;
    /// Paces position saves.
    BrivoExtension::Common::DelayCaller saveCaller;

    bool isStartedWalk = false;
    bool isDiving = false;
    bool isDeepDiving = false;

    static inline engine::Event<> OnMove;
    /// Ground when landing, Water every frame at sea.
    static inline engine::Event<VehicleType> OnChangeEnvironment;

    /// The player of the running map, or null.
    static Player* Current() { return current_.Get(); }

    PlayerMover* Mover() const { return mover_.Get(); }
    FishermanAnimator* AnimationController() const { return animator_.Get(); }
    EnvirontmentChecker* Checker() const { return checker_.Get(); }
    SwimSet* Swim() const { return swimSet_.Get(); }
    /// The vehicles ridden, when the player has an owner for them.
    IPlayerVehicles* Vehicles() const;
    bool IsMoving() const;

    void OnChangeMovementInput(glm::vec2 input);
    /// Starts a dive arc when standing on ground and not already diving; returns whether it did.
    bool Dive();
    /// Straight up.
    void Up();
    void Active(bool value, bool playEffect) override;
    /// Where the player was last saved (raised by 1) or, without a usable save, where it stands.
    void LoadLastPosition();
    void SavePosition();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void GetNecessaryComponents() override;
    void Init() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void SpawnSplash();
    static void PlayRandomSound(const std::vector<engine::AssetRef<engine::AudioClip>>& sounds);
    bool CanSavePosition() const;
    static bool InsideMap(const glm::vec3& p);

    engine::Ref<PlayerMover> mover_;
    engine::Ref<FishermanAnimator> animator_;
    engine::Ref<EnvirontmentChecker> checker_;
    engine::Ref<SwimSet> swimSet_;
    engine::Ref<BrivoExtension::Animation::AnimationEventTrigger> animationTrigger_;
    std::vector<engine::Ref<FootPrinter>> footPrinters_;
    std::vector<engine::Subscription> subscriptions_;
    static inline engine::Ref<Player> current_;
};
