#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

class Pet;

/// Puts the pet in use into the map: made once, on the first pet in use, at `petSpawn`
/// following the diver; a new choice swaps its model and brings it back to `petSpawn`.
/// A saved choice of a pet that is not unlocked is ignored.
class PetManager : public engine::Behaviour {
public:
    engine::Ref<Pet> petPrefab;
    engine::Ref<engine::GameObject> petSpawn;
    engine::Ref<Pet> currentPet;

    Pet* CurrentPet() const { return currentPet.Get(); }
    /// Shows the pet in use (none: nothing is made).
    void ApplyUsingPet();

    void Awake() override;
    void Start() override;

private:
    friend struct PetManagerRoutines;
    engine::Subscription onChangeUsingPet_;
};
