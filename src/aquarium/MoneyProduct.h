#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/aquarium/Product.h"

#include <vector>

class Player;
class PlayerTrigger;

/// A free money pile on the floor: the player walks into its trigger, it jumps onto the diver
/// and its value is credited once per spawn. Without a trigger only a container hands it over.
class MoneyProduct : public Product {
public:
    std::vector<engine::AssetRef<engine::AudioClip>> collectSound;
    engine::Ref<PlayerTrigger> trigger;
    /// Pooled coin burst played where the pile is picked up.
    engine::Ref<BrivoExtension::Common::RecylableObject> collectFx;

    static constexpr float kSoundDelay = 0.2f;

    /// Shown at full size at once (a dropped pile does not grow in).
    void Init(const glm::vec3& startPosition, const glm::vec3& startRotation) override;
    void OnSpawn() override;
    /// Credits the value unless this spawn already did.
    void OnPlayerCollect() override;
    bool IsCredited() const { return credited_; }

    void Start() override;

private:
    void OnEnter(Player& player);

    engine::Subscription onEnter_;
    bool credited_ = false;
};
