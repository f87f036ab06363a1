/*
 * Adds a "count/capacity" line to the bag rows, kept current by two bag events.
 */
#include "src/ui/play/LimitedBagUI.h"

#include "src/player/bag/BagData.h"
#include "src/player/bag/PlayerBags.h"

#include <string>

void LimitedBagUI::ShowCount() {
    if (engine::Text* t = quantitiesText.Get()) t->SetText(std::to_string(fishCount) + "/" + std::to_string(capacity));
}

void LimitedBagUI::OnInit() {
    PlayerBags* bags = FindBags();
    const std::shared_ptr<BagData> bag = bags ? bags->MainBagData() : nullptr;
    if (bag) {
        subs_.push_back(bag->OnChangeGetCount.Subscribe([this](int n) {
            fishCount = n;
            ShowCount();
        }));
        subs_.push_back(bag->OnChangeCapacity.Subscribe([this](int n) {
            capacity = n;
            ShowCount();
        }));
        // The events report only later changes, so the present values are read once here.
        fishCount = bag->GetCount();
        capacity = bag->Capacity();
    }
    // Without a bag this subscribes nothing, and the text reads "0/0".
    Watch(bag);
    ShowCount();
}
