/*
 * Shows an item's quantity and plays the arrival of earned units. Quantity events refresh the
 * text, and a landing refreshes it again.
 */
#include "src/ui/play/InventoryBar.h"

#include "src/audio/AudioManager.h"

#include <string>

using BrivoExtension::Common::Audio::AudioManager;

void InventoryBar::Start() {
    if (!quantityText) quantityText.Reset(GetComponentInChildren<engine::Text>());
    // The event is shared by all items; refreshing for another item's change only writes the same
    // number again.
    change_ = InventoryData::OnChangeQuantity.Subscribe([this](InventoryData&, bool) { Refresh(); });
    Refresh();
}

void InventoryBar::Refresh() {
    if (engine::Text* t = quantityText.Get()) t->SetText(data.asset ? std::to_string(data.asset->Quantity()) : "0");
}

void InventoryBar::Get(const glm::vec3& position, int /*quantities*/, std::function<void()> complete) {
    engine::Ref<InventoryBar> self(this);
    auto landed = [self, complete = std::move(complete)] {
        InventoryBar* bar = self.Get();
        if (bar && bar->getSound.asset)
            if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(bar->getSound.asset);
        // The callback runs before the refresh, so a quantity it adds is in the number shown. It
        // runs even when the bar is gone.
        if (complete) complete();
        if (bar) bar->Refresh();
    };
    // The same burst whatever the amount: the number itself tells how many.
    if (GetPointBar* bar = getPointBar.Get())
        bar->PlayGetPointEffect(position, kIcons, nullptr, std::move(landed));
    else
        landed();
}
