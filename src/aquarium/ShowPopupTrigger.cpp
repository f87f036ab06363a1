#include "src/aquarium/ShowPopupTrigger.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "src/aquarium/FishTank.h"
#include "src/data/DataManager.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"

void ShowPopupTrigger::Start() {
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    showUpgradeTankCaller = {};
    // Without the remote values, their defaults.
    showUpgradeTankCaller.SetTimeDelay(remote ? remote->TimeDelayShowUpgradeTank : 120.0f);
    subs_.clear();
    subs_.push_back(FishTank::OnTryPushWhenFull.Subscribe([this](FishTank& tank) { OnTryPushWhenFull(tank); }));
}

void ShowPopupTrigger::OnDestroy() {
    subs_.clear();
}

void ShowPopupTrigger::OnTryPushWhenFull(FishTank&) {
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    const float maxShows = remote ? remote->MaxTimeShowUpgradeTank : 3.0f;
    if (static_cast<float>(numShowUpgradeTank) >= maxShows) return;
    // The caller is spent even when the level is too low: the offer waits a whole delay again.
    if (!showUpgradeTankCaller.Call()) return;
    if (DataManager::Level() <= kMinLevel) return;
    engine::Ref<ShowPopupTrigger> self(this);
    auto show = [self] {
        if (ShowPopupTrigger* t = self.Get()) t->ShowModelShop();
    };
    if (!StartRoutine(engine::DelayThen(kShowDelay, show)).Valid()) ShowModelShop();
}

void ShowPopupTrigger::ShowModelShop() {
    GUIController* gui = GUIController::Ins();
    // Without the shop screen there is nothing to offer, and nothing is counted.
    if (!gui || !gui->GetGUI(GuiName::Model)) {
        if (!reportedMissing_)
            engine::Log::Warningf("{}: no screen '{}' to offer", gameObject().Path(), GuiName::Model);
        reportedMissing_ = true;
        return;
    }
    ++numShowUpgradeTank;
    gui->ShowGUI(GuiName::Model);
}
