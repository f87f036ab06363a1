/*
 * Switches off the objects in hideFeature during set-up and again after an unlock, skipping empty
 * links.
 */
#include "src/progress/AquariumArea.h"

#include "engine/core/GameObject.h"

void AquariumArea::SetUpState() {
    LockedFeature::SetUpState();
    HideBarriers();
}

void AquariumArea::OnUnlocked() {
    HideBarriers();
}

void AquariumArea::HideBarriers() {
    for (auto& g : hideFeature)
        if (g) g->SetActive(false);
}
