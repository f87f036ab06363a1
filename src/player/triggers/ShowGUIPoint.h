#pragma once

#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "src/progress/LockedFeature.h"

#include <string>

namespace engine {
class ParticleSystem;
}
class ProgressPoint;

/// Opens a screen once the player has stood on its progress point to the end.
class ShowGUIPoint : public LockedFeature {
public:
    /// Found on this object when not set.
    engine::Ref<ProgressPoint> progressPoint;
    engine::Ref<engine::ParticleSystem> shockParticle;
    std::string guiName;

    /// Raised after the screen was asked for.
    engine::Event<> OnShow;

    const std::string& GuiName() const { return guiName; }

    void Awake() override;

private:
    void ShowGUI();

    engine::Subscription onComplete_;
};
