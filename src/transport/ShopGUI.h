#pragma once

#include "src/transport/ModelGUI.h"

/// The equipment shop: a tab for the hats and one for the bags. Remembers that it has been
/// opened once.
class ShopGUI : public ModelGUI {
public:
    static constexpr const char* IS_SHOWED_KEY = "IS_SHOWED_EQUIPMENT_SHOP";

    static bool IsShowed();

    std::vector<std::shared_ptr<ListModelData>> Datas() override;
    void Open(GuiParams initParams, std::function<void()> finish) override;
};
