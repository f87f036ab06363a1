/*
 * Supplies the grouped screen with the tank and statue lists and passes the records of the
 * displayed list on to listModel. SetUp wraps the base set-up, hiding the templates before it and
 * showing the tabs after it.
 */
#include "src/transport/ModelGUI.h"

#include "engine/core/GameObject.h"
#include "src/data/DataManager.h"

std::vector<std::shared_ptr<ListModelData>> ModelGUI::Lists(std::initializer_list<ListModelData*> lists) {
    std::vector<std::shared_ptr<ListModelData>> out;
    // Takes shared ownership from the raw pointer; a null list, or one that no shared_ptr owns, is
    // left out.
    for (ListModelData* list : lists)
        if (std::shared_ptr<ListModelData> shared = list ? list->weak_from_this().lock() : nullptr)
            out.push_back(std::move(shared));
    return out;
}

std::vector<std::shared_ptr<ListModelData>> ModelGUI::Datas() {
    const DataManager* dm = DataManager::Ins();
    if (!dm) return {};
    return Lists({dm->AllTankModelDatas(), dm->AllStatueModelDatas()});
}

void ModelGUI::SetUp() {
    // The tab and item templates stay hidden; only their copies show.
    if (Tab* t = tabPrefab.Get()) t->gameObject().SetActive(false);
    if (ModelItemList* list = listModel.Get())
        if (ModelItem* original = list->prefab.Get()) original->gameObject().SetActive(false);
    GroupGUI<ListModelData>::SetUp();
    for (auto& tab : tabs)
        if (Tab* t = tab.Get()) t->gameObject().SetActive(true);
}

void ModelGUI::Display(const std::shared_ptr<ListModelData>& data) {
    // Null data passes a null record list on.
    if (ModelItemList* list = listModel.Get()) list->Display(data ? &data->Datas : nullptr);
}
