#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/core/RecylableObject.h"
#include "src/core/Singleton.h"
#include "src/data/MarinerData.h"

#include <glm/glm.hpp>

#include <memory>

/// The per-map manager: knows the player and the diver the game follows, and spawns fish.
class AquariumManager : public BrivoExtension::Common::Singleton<AquariumManager> {
public:
    /// The player character.
    engine::Ref<engine::GameObject> player;
    /// Template of the map's fish (its component takes the creature kind).
    engine::Ref<BrivoExtension::Common::RecylableObject> fishPrefab;
    /// Half extents of the rectangle around the followed diver that counts as in range.
    float xRange = 30.0f;
    float zRange = 30.0f;
    float FishActiveRange = 0.0f;

    engine::GameObject* Player() const { return player.Get(); }
    /// The followed diver: the focused one when set and alive, else the player.
    engine::GameObject* FocusingFisherMan() const;
    void SetFocusingFisherMan(engine::GameObject* fisherMan) { focusingFisherMan.Reset(fisherMan); }

    /// A fish from the pool under this object at `initialPosition`, scale 1, given `data`.
    BrivoExtension::Common::RecylableObject* SpawnFish(std::shared_ptr<MarinerData> data,
                                                       const glm::vec3& initialPosition);
    /// Within the rectangle around the followed diver, bounds included; height is ignored.
    bool IsInRange(const glm::vec3& position) const;
    const glm::vec3& FishermanPosition() const { return fishermanPosition; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> focusingFisherMan;
    glm::vec3 fishermanPosition{0.0f};
};
