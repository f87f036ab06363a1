/*
 * Writes the amount with a leading plus, so 250 reads "+250".
 */
#include "src/ui/follow/AtmProgressUI.h"

#include "engine/ui/Text.h"

#include <fmt/format.h>

void AtmProgressUI::SetMoneyReward(int money) {
    if (engine::Text* t = moneyRewardText.Get()) t->SetText(fmt::format("+{0}", money));
}
