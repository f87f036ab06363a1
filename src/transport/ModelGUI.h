#pragma once

#include "engine/core/Ref.h"
#include "src/data/ListModelData.h"
#include "src/data/ModelData.h"
#include "src/transport/ModelItem.h"
#include "src/ui/GroupGUI.h"
#include "src/ui/ListItem.h"

#include <memory>
#include <vector>

/// The list view of the model screens.
using ModelItemList = ListItem<ModelItem, ModelData>;

/// The model screen: a tab for the tank models and one for the statues.
class ModelGUI : public GroupGUI<ListModelData> {
public:
    engine::Ref<ModelItemList> listModel;

    std::vector<std::shared_ptr<ListModelData>> Datas() override;
    void Display(const std::shared_ptr<ListModelData>& data) override;
    void SetUp() override;

protected:
    /// The data manager's lists, those it has, in this order.
    static std::vector<std::shared_ptr<ListModelData>> Lists(std::initializer_list<ListModelData*> lists);
};
