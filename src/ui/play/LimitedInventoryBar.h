#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/Timer.h"
#include "src/player/bag/LimitedInventory.h"
#include "src/ui/GetPointBar.h"

/// The counter of a capped stock that refills over time: "3/5", a plus sign and the time to
/// the next unit while below the cap.
class LimitedInventoryBar : public engine::Behaviour {
public:
    engine::AssetRef<LimitedInventory> inventoryData;
    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::GameObject> spawnPos;
    engine::Ref<engine::Text> quantityText;
    engine::Ref<engine::GameObject> plusIcon;
    engine::Ref<GetPointBar> getPointBar;
    engine::Ref<BrivoExtension::Timer> HeartTimer;

    void Start() override;
    void OnDestroy() override { change_.Reset(); }
    void OnApplicationFocus(bool focused) override {
        if (focused) Calculate();
    }

    /// Refills by the time passed, then shows the count and, below the cap, the countdown.
    void Calculate();

private:
    engine::Subscription change_;
    bool calculating_ = false;
};
