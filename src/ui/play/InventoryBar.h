#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Text.h"
#include "src/player/bag/InventoryData.h"
#include "src/ui/GetPointBar.h"

#include <functional>

/// The counter of one inventory item; items earned fly into it.
class InventoryBar : public engine::Behaviour {
public:
    engine::AssetRef<InventoryData> data;
    engine::Ref<engine::Text> quantityText;
    engine::Ref<GetPointBar> getPointBar;
    engine::AssetRef<engine::AudioClip> getSound;

    static constexpr int kIcons = 5;

    void Start() override;
    void OnDestroy() override { change_.Reset(); }

    /// Flies icons from `position` into the bar; `complete` runs when the last has landed.
    void Get(const glm::vec3& position, int quantities, std::function<void()> complete);
    void Refresh();

private:
    engine::Subscription change_;
};
