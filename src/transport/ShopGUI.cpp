/*
 * Supplies the hat and bag lists to the ModelGUI screen and, on opening, stores a preference flag
 * that IsShowed reads back as false until then.
 */
#include "src/transport/ShopGUI.h"

#include "src/core/PreferenceStoreExtension.h"
#include "src/data/DataManager.h"

using BrivoExtension::PreferenceStoreExtension;

bool ShopGUI::IsShowed() {
    return PreferenceStoreExtension::GetBool(IS_SHOWED_KEY, false);
}

std::vector<std::shared_ptr<ListModelData>> ShopGUI::Datas() {
    const DataManager* dm = DataManager::Ins();
    // Without a data manager there are no lists to show.
    if (!dm) return {};
    return Lists({dm->AllHatDatas(), dm->AllBagDatas()});
}

void ShopGUI::Open(GuiParams initParams, std::function<void()> finish) {
    ModelGUI::Open(std::move(initParams), std::move(finish));
    PreferenceStoreExtension::SetBool(IS_SHOWED_KEY, true);
}
