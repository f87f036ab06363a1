/*
 * Shows one model record with its price and lets the player buy it or put it to use. SetData fills
 * the item and Refresh derives the visible controls from the record's state. Buy pays, takes
 * ownership and goes on to Use. Changes made elsewhere arrive through static events that reach
 * every item, so the handlers compare IDs before they refresh.
 */
#include "src/transport/ModelItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/art/ArtAvatars.h"
#include "src/data/DataManager.h"
#include "src/data/ListMarinerData.h"
#include "src/data/ListModelData.h"
#include "src/data/TankModelData.h"
#include "src/player/Player.h"
#include "src/player/bag/PlayerBags.h"
#include "src/ui/ShowParts.h"

#include <fmt/format.h>

namespace {

/// The creature a price names, by the record it points at or the ID after '#' in its path.
std::shared_ptr<MarinerData> PriceCreature(const QuantityData<BaseData>& price) {
    // The loaded record's ID comes first; without one, the text after the first '#' of the path is
    // used, so "creatures#12" gives "12". With no ID or no table the result is null.
    std::string id = price.Data ? price.Data->ID : std::string();
    if (id.empty())
        if (auto hash = price.Data.path.find('#'); hash != std::string::npos) id = price.Data.path.substr(hash + 1);
    DataManager* dm = DataManager::Ins();
    ListMarinerData* table = dm ? dm->AllMarinerDatas() : nullptr;
    return table && !id.empty() ? table->GetData(id) : nullptr;
}

} // namespace

void ModelItem::Awake() {
    Hook();
}

void ModelItem::Hook() {
    // Awake and SetData both call this, in either order, and a filled list means the handlers are
    // in place. Without the check one click would run Buy or Use twice.
    if (!subs_.empty()) return;
    subs_.push_back(ListModelData::OnChangeUsingModel.Subscribe(
        [this](ListModelData& list, const std::string& previous) { OnChangeUsingModel(list, previous); }));
    subs_.push_back(
        LockedFeatureData::OnChangeOwnedState.Subscribe([this](LockedFeatureData& f) { OnFeatureChanged(f); }));
    subs_.push_back(LockedFeatureData::OnUnlocked.Subscribe([this](LockedFeatureData& f) { OnFeatureChanged(f); }));
    if (engine::Button* b = useButton.Get()) subs_.push_back(b->onClick.Subscribe([this] { Use(); }));
    if (engine::Button* b = buyButton.Get()) subs_.push_back(b->onClick.Subscribe([this] { Buy(); }));
}

void ModelItem::SetData(std::shared_ptr<ModelData> data) {
    Hook();
    // Passes a copy of the pointer, since data is still read below.
    BaseDataItem<ModelData>::SetData(data);
    // Named after its record, so a script or a log can tell the items apart.
    if (data) gameObject().SetName(data->ID);
    if (engine::Text* t = priceText.Get()) t->SetText(fmt::format("{0}", data ? data->BuyRequirement.Quantity : 0));
    if (engine::UiImage* i = priceImage.Get(); i && data)
        if (std::shared_ptr<MarinerData> creature = PriceCreature(data->BuyRequirement))
            i->SetSpriteName(game::ArtAvatars::SpriteName(creature->ID));
    Refresh();
}

void ModelItem::Refresh() {
    const ModelData* d = Data();
    if (!d) return;
    const bool unlocked = d->IsUnlocked();
    const bool owned = d->IsOwned();
    const bool inUse = d->IsUsing();
    // The four conditions exclude each other, so exactly one applies: locked, for sale, owned but
    // idle, or in use. A locked model shows just the lock, even if it is owned.
    ShowObject(lockGroup.Get(), !unlocked);
    ShowButton(buyButton.Get(), unlocked && !owned);
    ShowButton(useButton.Get(), unlocked && owned && !inUse);
    ShowObject(usingGroup.Get(), unlocked && owned && inUse);
}

void ModelItem::OnChangeUsingModel(ListModelData& list, const std::string& previousID) {
    const ModelData* d = Data();
    const ListModelData* mine = d ? d->Manager() : nullptr;
    if (!mine || mine->ID != list.ID) return;
    // Two items per change need a redraw: the one that lost its use and the one that gained it.
    if (d->ID == previousID || d->ID == list.UsingModelID()) Refresh();
}

void ModelItem::OnFeatureChanged(LockedFeatureData& feature) {
    if (const ModelData* d = Data(); d && d->ID == feature.ID) Refresh();
}

void ModelItem::Buy() {
    // A local owner keeps the record alive through the whole purchase, even if a handler gives
    // this item other data meanwhile.
    std::shared_ptr<ModelData> keep = HoldingData;
    if (!keep || !keep->IsUnlocked() || keep->IsOwned()) return;
    const QuantityData<BaseData>& price = keep->BuyRequirement;
    // Free means quantity 0 and no price record; then the bags are not needed at all. A quantity
    // of 0 with a record still goes through TrySpend.
    if (price.Quantity > 0 || price.Data) {
        std::shared_ptr<MarinerData> creature = PriceCreature(price);
        Player* player = Player::Current();
        PlayerBags* bags = player ? PlayerBags::Of(player->gameObject()) : nullptr;
        if (!creature || !bags) {
            engine::Log::Warning("ModelItem: no creature or no diver to pay for " + keep->ID);
            return;
        }
        // Payment comes before Own, so a refused payment leaves the model unowned and its state
        // unchanged.
        if (!bags->TrySpend(*creature, price.Quantity)) return;
    }
    keep->Own();
    // Use checks lock and ownership again, so the new model is put to use only if Own took effect.
    Use();
}

void ModelItem::Use() {
    std::shared_ptr<ModelData> keep = HoldingData;
    if (!keep || !keep->IsUnlocked() || !keep->IsOwned()) return;
    keep->Use();
    // The tanks hold what the model in use holds, also when going back to a smaller one.
    if (auto* tank = dynamic_cast<TankModelData*>(keep.get()); tank && DataManager::TankCapacity() != tank->Capacity)
        DataManager::SetTankCapacity(tank->Capacity);
}
