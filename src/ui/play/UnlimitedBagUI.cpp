/*
 * Shows the diver's InfinityBagData through the base rows, without count or capacity.
 */
#include "src/ui/play/UnlimitedBagUI.h"

#include "src/player/bag/PlayerBags.h"

void UnlimitedBagUI::OnInit() {
    PlayerBags* bags = FindBags();
    Watch(bags ? bags->InfinityBagData() : nullptr);
}
