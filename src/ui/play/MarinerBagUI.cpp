/*
 * Maps creature IDs to rows and feeds them from one bag. Awake enters the rows placed in advance,
 * then Start calls OnInit, where a derived panel picks its bag and passes it to Watch. Both bag
 * events go through UpdateData, which finds or makes the row that then shows the change.
 */
#include "src/ui/play/MarinerBagUI.h"

#include "engine/assets/ObjectIO.h"
#include "engine/core/World.h"
#include "src/data/MarinerData.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/MarinerBagData.h"
#include "src/player/bag/PlayerBags.h"

#include <string>

void MarinerBagUI::Awake() {
    for (auto& row : availableItems) {
        MarinerBagItem* item = row.Get();
        // A placed row without a creature has no ID to be found by, so it is left out.
        if (!item || !item->Data()) continue;
        catchedFishItems[item->Data()->ID] = row;
        item->SetQuantity(0);
        item->Show();
    }
}

void MarinerBagUI::Start() {
    OnInit();
}

void MarinerBagUI::OnDestroy() {
    // The handlers hold a bare pointer to this panel, so they must be dropped before it goes.
    subs_.clear();
}

PlayerBags* MarinerBagUI::FindBags() const {
    engine::GameObject* player = GetWorld().Find(playerPath);
    return player ? PlayerBags::Of(*player) : nullptr;
}

// Meant to be called once per panel: a second call would add to the earlier subscriptions, not
// replace them.
void MarinerBagUI::Watch(const std::shared_ptr<BagData>& bag) {
    bag_ = bag;
    if (!bag) return;
    subs_.push_back(bag->OnUpdateValue.Subscribe([this](const MarinerBagData& e) { OnChangeBagValue(e); }));
    subs_.push_back(
        bag->OnCollect.Subscribe([this](const MarinerBagData& e, engine::Transform* at) { OnGetFish(e, at); }));
    // Entries collected before the panel existed raise no event for it, so they are replayed as
    // value changes, without flying icons.
    for (auto& entry : bag->ValueList())
        if (entry) OnChangeBagValue(*entry);
}

MarinerBagItem* MarinerBagUI::UpdateData(const MarinerBagData& entry) {
    const std::shared_ptr<MarinerData>& data = entry.Data.asset;
    // An entry whose creature is not resolved is still keyed by its stored ID.
    const std::string id = data ? data->ID : entry.DataID;
    // A row that has since been destroyed reads as null; a new one is then made and takes over its
    // key.
    if (auto it = catchedFishItems.find(id); it != catchedFishItems.end())
        if (MarinerBagItem* row = it->second.Get()) return row;
    MarinerBagItem* tpl = bagItemPrefab.Get();
    engine::GameObject* parent = bagItemParent.Get();
    if (!tpl || !parent) return nullptr;
    engine::GameObject* made = engine::Instantiate(tpl->gameObject(), parent);
    MarinerBagItem* row = made ? made->GetComponent<MarinerBagItem>() : nullptr;
    if (!row) return nullptr;
    // The template may be inactive, and the copy would be too.
    made->SetActive(true);
    catchedFishItems[id] = engine::Ref<MarinerBagItem>(row);
    row->SetData(data);
    row->SetQuantity(entry.Quantity);
    row->Show();
    // Only rows made here get the panel's rect; those placed in advance keep their own parentRect.
    row->SetParentRect(getItemRect.Get());
    return row;
}

void MarinerBagUI::OnChangeBagValue(const MarinerBagData& entry) {
    if (MarinerBagItem* row = UpdateData(entry)) row->OnUpdateValue(entry);
}

void MarinerBagUI::OnGetFish(const MarinerBagData& entry, engine::Transform* getPoint) {
    if (MarinerBagItem* row = UpdateData(entry)) row->GetFish(entry, getPoint);
}
