/*
 * Keeps the pet object in the map in step with the choice held in the pet list. ApplyUsingPet does
 * the work and is reached by three paths: directly from Start when the data is loaded, from a
 * coroutine that waits for the data otherwise, and from the change event subscribed in Awake.
 * Calling it again is harmless, because an existing pet is reused.
 */
#include "src/transport/PetManager.h"

#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "src/data/DataManager.h"
#include "src/data/ListPetData.h"
#include "src/player/Player.h"
#include "src/transport/Pet.h"

namespace {

bool DatasLoaded() {
    const DataManager* dm = DataManager::Ins();
    return dm && dm->IsLoadedDatas();
}

} // namespace

struct PetManagerRoutines {
    static engine::Routine ApplyWhenLoaded(engine::Ref<PetManager> self) {
        co_await engine::Wait::Until(&DatasLoaded);
        // The manager may be gone by the time the wait ends, so the Ref is read again here rather
        // than a raw pointer kept across it.
        if (PetManager* m = self.Get()) m->ApplyUsingPet();
    }
};

void PetManager::Awake() {
    onChangeUsingPet_ = ListPetData::OnChangeUsingPet.Subscribe([this] { ApplyUsingPet(); });
}

void PetManager::Start() {
    if (DatasLoaded())
        ApplyUsingPet();
    else
        StartRoutine(PetManagerRoutines::ApplyWhenLoaded(engine::Ref<PetManager>(this)));
}

void PetManager::ApplyUsingPet() {
    const DataManager* dm = DataManager::Ins();
    const ListPetData* pets = dm ? dm->AllPetDatas() : nullptr;
    std::shared_ptr<PetData> using_ = pets ? pets->UsingPet() : nullptr;
    // Only a pet bought or watched free is shown, whatever the save says.
    if (!using_ || !using_->IsUnlocked()) return;
    const glm::vec3 at = petSpawn ? petSpawn->transform().Position() : transform().Position();
    if (!currentPet) {
        const Pet* original = petPrefab.Get();
        if (!original) return;
        engine::GameObject* made = engine::Instantiate(original->gameObject(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Pet* pet = made ? made->GetComponent<Pet>() : nullptr;
        if (!pet) return;
        currentPet.Reset(pet);
    }
    Pet* pet = currentPet.Get();
    // There may be no player yet when the pet is made; the target then stays unset and the next
    // call tries again.
    if (!pet->followTarget)
        if (Player* player = Player::Current()) pet->SetFollowTarget(&player->gameObject());
    pet->PlaceAt(at);
    pet->SetData(using_);
}
