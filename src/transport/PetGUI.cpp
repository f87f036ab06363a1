/*
 * Fills the pet screen's list from the shared pet records, at set-up and again at each opening.
 */
#include "src/transport/PetGUI.h"

#include "engine/core/GameObject.h"
#include "src/data/DataManager.h"
#include "src/data/ListPetData.h"

void PetGUI::SetUp() {
    BasePopupGUI::SetUp();
    // The original item serves as the template for the list, so it is hidden itself.
    if (PetItemList* list = pets.Get())
        if (PetItem* original = list->prefab.Get()) original->gameObject().SetActive(false);
    ShowPets();
}

void PetGUI::Open(GuiParams initParams, std::function<void()> finish) {
    EnsureSetUp();
    ShowPets();
    BasePopupGUI::Open(std::move(initParams), std::move(finish));
}

void PetGUI::ShowPets() {
    PetItemList* list = pets.Get();
    if (!list) return;
    const DataManager* dm = DataManager::Ins();
    const ListPetData* all = dm ? dm->AllPetDatas() : nullptr;
    // Without pet data the list is given null.
    list->Display(all ? &all->Pets : nullptr);
}
