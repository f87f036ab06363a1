/*
 * Shows one pet record and handles its three buttons. Watching enough videos or paying the price
 * both end in Unlock, which marks the record and puts the pet to use. Choosing a pet goes through
 * ListPetData, whose change event has the subscribed items refresh, so the one used before gives
 * up its mark.
 */
#include "src/transport/PetItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/art/ArtAvatars.h"
#include "src/data/DataManager.h"
#include "src/data/ListPetData.h"
#include "src/player/Player.h"
#include "src/player/bag/PlayerBags.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"
#include "src/ui/ShowParts.h"

#include <fmt/format.h>

namespace {

ListPetData* Pets() {
    DataManager* dm = DataManager::Ins();
    return dm ? dm->AllPetDatas() : nullptr;
}

} // namespace

void PetItem::Awake() {
    Hook();
}

void PetItem::Hook() {
    // Both Awake and SetData call this, in whichever order they come; the check keeps a click from
    // being handled twice.
    if (!subs_.empty()) return;
    subs_.push_back(ListPetData::OnChangeUsingPet.Subscribe([this] { Refresh(); }));
    if (engine::Button* b = watchButton.Get()) subs_.push_back(b->onClick.Subscribe([this] { Watch(); }));
    if (engine::Button* b = useButton.Get()) subs_.push_back(b->onClick.Subscribe([this] { Use(); }));
    if (engine::Button* b = buyButton.Get()) subs_.push_back(b->onClick.Subscribe([this] { Buy(); }));
}

void PetItem::SetData(std::shared_ptr<PetData> data) {
    Hook();
    BaseDataItem<PetData>::SetData(data);
    // Named after its record, so a script or a log can tell the items apart.
    if (data) gameObject().SetName(data->ID);
    if (engine::Text* t = priceText.Get()) t->SetText(fmt::format("{0}", data ? data->BuyRequirement.Quantity : 0));
    if (engine::UiImage* i = priceImage.Get(); i && data && data->BuyRequirement.Data)
        i->SetSpriteName(game::ArtAvatars::SpriteName(data->BuyRequirement.Data->ID));
    Refresh();
}

void PetItem::Refresh() {
    const PetData* d = Data();
    // The change event can arrive before the item has been given a record.
    if (!d) return;
    const ListPetData* pets = Pets();
    const bool unlocked = d->IsUnlocked();
    const bool inUse = pets && pets->UsingPetID() == d->ID;
    ShowButton(useButton.Get(), unlocked && !inUse);
    ShowObject(usingGroup.Get(), unlocked && inUse);
    ShowButton(watchButton.Get(), !unlocked);
    ShowButton(buyButton.Get(), !unlocked);
    const int watched = d->WatchCount();
    // With a total of 3 the text reads 0/3, 1/3, then Free, when one more video unlocks the pet.
    if (engine::Text* t = watchText.Get())
        t->SetText(watched >= d->TotalWatchCount - 1 ? std::string("Free")
                                                     : fmt::format("{0}/{1}", watched, d->TotalWatchCount));
}

void PetItem::Watch() {
    const PetData* d = Data();
    if (!d || d->IsUnlocked()) return;
    video_.Request(kAdPlacement, [this] { CountWatch(); });
}

void PetItem::CountWatch() {
    PetData* d = Data();
    // Bought with creatures while the video played: nothing more to count.
    if (!d || d->IsUnlocked()) {
        Refresh();
        return;
    }
    // The count is saved before the unlock test, so progress short of the total is kept in the
    // record.
    const int watched = d->WatchCount() + 1;
    d->SetWatchCount(watched);
    if (watched < d->TotalWatchCount)
        Refresh();
    else
        Unlock();
}

void PetItem::Buy() {
    const PetData* d = Data();
    if (!d || d->IsUnlocked()) return;
    Player* player = Player::Current();
    PlayerBags* bags = player ? PlayerBags::Of(player->gameObject()) : nullptr;
    if (!bags) {
        engine::Log::Warning("PetItem: no diver to pay for " + d->ID);
        return;
    }
    // Unlocks only if the whole payment went through.
    if (bags->TrySpend(d->BuyRequirement)) Unlock();
}

void PetItem::Unlock() {
    PetData* d = Data();
    if (!d) return;
    // Must come before Use, which turns away a locked pet.
    d->SetIsUnlocked(true);
    Use();
}

void PetItem::Use() {
    // Holds the record through the calls below, even if one of them gives this item other data.
    std::shared_ptr<PetData> keep = HoldingData;
    if (!keep || !keep->IsUnlocked()) return;
    if (ListPetData* pets = Pets()) pets->SetUsingPetID(keep->ID);
    // The screen closes after unlocking as well, since Unlock ends here.
    if (GUIController* gui = GUIController::Ins()) gui->HideGUI(GuiName::Pet);
}
