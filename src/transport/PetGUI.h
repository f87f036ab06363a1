#pragma once

#include "engine/core/Ref.h"
#include "src/data/PetData.h"
#include "src/transport/PetItem.h"
#include "src/ui/BasePopupGUI.h"
#include "src/ui/ListItem.h"

/// The list view of the pet screen.
using PetItemList = ListItem<PetItem, PetData>;

/// The pet screen: every pet, each unlocked with creatures or videos and put to use.
class PetGUI : public BasePopupGUI {
public:
    engine::Ref<PetItemList> pets;

    void SetUp() override;
    /// Watches and unlocks may have changed while it was closed: shown afresh.
    void Open(GuiParams initParams, std::function<void()> finish) override;

private:
    void ShowPets();
};
