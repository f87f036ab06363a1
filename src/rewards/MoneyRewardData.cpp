#include "src/rewards/MoneyRewardData.h"

#include "src/data/DataManager.h"
#include "src/ui/InventoryGUI.h"

std::string MoneyRewardData::RewardContent() const {
    return "x" + std::to_string(quantity);
}

void MoneyRewardData::Claim() {
    if (quantity <= 0) return;
    // The overlay saves the sum as pending while its coins fly; without it, credited at once.
    if (InventoryGUI* inventory = InventoryGUI::Ins())
        inventory->EarnMoney(quantity);
    else if (DataManager* data = DataManager::Ins())
        data->EarnMoney(quantity);
}
