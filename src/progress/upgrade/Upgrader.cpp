/*
 * Keeps a target in the world at the level of one upgrade record and stages a short show at each
 * level-up. Start applies the current level without a show and subscribes to the shared upgrade
 * event. HandleUpgrade then picks out its own record, applies the level, turns on effect, title
 * and camera, and starts a routine that ends in EndShow.
 */
#include "src/progress/upgrade/Upgrader.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "src/game/AquariumManager.h"
#include "src/game/CameraController.h"
#include "src/player/FisherMan.h"

struct UpgraderRoutines {
    static engine::Routine Show(engine::Ref<Upgrader> self, float seconds) {
        co_await engine::Wait::RealSeconds(seconds);
        // Looked up again after the wait, since the upgrader may have been destroyed meanwhile.
        Upgrader* u = self.Get();
        if (!u) co_return;
        u->EndShow();
    }
};

float Upgrader::TimeWait() const {
    const CameraController* camera = CameraController::Ins();
    const UpgradeData* data = Data();
    // A camera change of 1 s and a TimeUpgrade of 2 s give 3 s; without a camera it is 2 s.
    return (camera ? camera->TimeChangeCamera() : 0.0f) + (data ? data->TimeUpgrade : 0.0f);
}

void Upgrader::Start() {
    UpgradeData* data = Data();
    if (engine::GameObject* e = effect.Get()) e->SetActive(false);
    if (!data) return;
    data->SetIsUnlocked(true);
    SetUpgradeLevel(data->Level());
    onUpgrade_ = UpgradeData::OnUpgrade.Subscribe([this](UpgradeData& d) { HandleUpgrade(d); });
}

void Upgrader::OnDestroy() {
    // The handler captures this, so it must not outlive the object.
    onUpgrade_ = {};
}

void Upgrader::HandleUpgrade(UpgradeData& upgraded) {
    UpgradeData* data = Data();
    // Records are matched by ID: a copy of the table (a test's, a reload) still reaches us.
    if (!data || upgraded.ID != data->ID) return;
    // The level goes in before OnUpgrade, so a derived hook works on a target that already has it.
    SetUpgradeLevel(upgraded.Level());
    OnUpgrade();
    if (engine::GameObject* e = effect.Get()) e->SetActive(true);
    if (engine::Text* t = titleText.Get()) t->SetText(upgraded.Name);
    if (CameraController* camera = CameraController::Ins(); camera && upgradeCFT)
        camera->SetCameraFollow(upgradeCFT.Get(), true);
    showing_ = true;
    // If the routine can't start, nothing would end the show later, so it ends at once.
    if (!StartRoutine(UpgraderRoutines::Show(engine::Ref<Upgrader>(this), TimeWait())).Valid()) EndShow();
}

void Upgrader::EndShow() {
    showing_ = false;
    if (engine::GameObject* e = effect.Get()) e->SetActive(false);
    AquariumManager* am = AquariumManager::Ins();
    engine::GameObject* diver = am ? am->FocusingFisherMan() : nullptr;
    if (FisherMan* f = diver ? diver->GetComponent<FisherMan>() : nullptr) f->RefocusCamera();
}
