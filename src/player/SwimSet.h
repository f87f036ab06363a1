#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class TrailRenderer;
}
class Player;

/// The fins of one dive-style level, shown together.
struct SwimSetLevel {
    std::vector<engine::Ref<engine::GameObject>> fins;
};

/// Fins, trail, diving mask and waves of a diver, shown at sea.
class SwimSet : public engine::Behaviour {
public:
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::GameObject> divingMask;
    engine::Ref<engine::GameObject> waveParticle;
    std::vector<SwimSetLevel> finSets;
    engine::Ref<Player> owner;
    int currentLevel = 0;
    bool isActiving = false;
    bool isUpgrading = false;

    void SetOwner(Player* p) { owner.Reset(p); }
    /// Ignored while the upgrade animation plays.
    void Active(bool isActive);
    void SetUpgradeLevel(int level);
    /// Shows the set for `timeWait` real seconds while the fins' upgrade animation plays.
    void PlayUpgradeAnimation(float timeWait);

private:
    void ShowFins(int level, bool show);
    void Apply(bool show);
};
