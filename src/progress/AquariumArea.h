#pragma once

#include "src/progress/LockedFeature.h"

#include <vector>

/// An area of the aquarium; once unlocked its barriers and placeholders are switched off.
class AquariumArea : public LockedFeature {
public:
    std::vector<engine::Ref<engine::GameObject>> hideFeature;

protected:
    void SetUpState() override;
    void OnUnlocked() override;

private:
    void HideBarriers();
};
