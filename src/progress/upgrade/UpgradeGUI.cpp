/*
 * Builds one row per upgrade record and hides the main popup for a while after each upgrade. SetUp
 * fetches the records from the DataManager, and Open redraws the rows from the stored list. A
 * row's OnUpgrade event leads to OnItemUpgrade, which starts the timed routine that shows the
 * popup again.
 */
#include "src/progress/upgrade/UpgradeGUI.h"

#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "src/audio/AudioManager.h"
#include "src/data/DataManager.h"
#include "src/game/CameraController.h"
#include "src/progress/upgrade/UpgradeItem.h"

#include <string>

using BrivoExtension::Common::Audio::AudioManager;

struct UpgradeGUIRoutines {
    // The panel is resolved only after the wait, as it may be gone by then. If upgrades numbered 1
    // and 2 overlap, the wait holding 1 finds show_ at 2 and stops, so the popup returns only with
    // the second.
    static engine::Routine ShowAgain(engine::Ref<UpgradeGUI> self, float seconds, unsigned show) {
        co_await engine::Wait::RealSeconds(seconds);
        UpgradeGUI* gui = self.Get();
        if (!gui || gui->show_ != show) co_return;
        if (engine::GameObject* p = gui->mainPopup.Get()) p->SetActive(true);
    }
};

void UpgradeGUI::SetUp() {
    BasePopupGUI::SetUp();
    // Only the template is hidden here; a copy is activated by its own SetUp.
    if (engine::GameObject* t = upgradeItemPrefab ? &upgradeItemPrefab->gameObject() : nullptr) t->SetActive(false);
    const DataManager* dm = DataManager::Ins();
    const ListUpgradeDatas* list = dm ? dm->UpgradeDatas() : nullptr;
    SetUpList(list ? list->Datas : std::vector<std::shared_ptr<UpgradeData>>{});
}

void UpgradeGUI::Open(GuiParams initParams, std::function<void()> finish) {
    EnsureSetUp();
    if (engine::GameObject* p = mainPopup.Get()) p->SetActive(true);
    // Passing the member back in makes the assignment in SetUpList a self-assignment, which leaves
    // the vector unchanged.
    SetUpList(datas_);
    BasePopupGUI::Open(std::move(initParams), std::move(finish));
}

void UpgradeGUI::SetUpList(const std::vector<std::shared_ptr<UpgradeData>>& datas) {
    datas_ = datas;
    UpgradeItem* original = upgradeItemPrefab.Get();
    engine::GameObject* parent = upgradeItemsParent.Get() ? upgradeItemsParent.Get() : &gameObject();
    // Only the shortfall is cloned, and rows are never removed: going from five records to three
    // keeps five rows and hides the last two below.
    while (original && upgradeItems.size() < datas.size()) {
        engine::GameObject* g = engine::Instantiate(original->gameObject(), parent);
        UpgradeItem* item = g ? g->GetComponent<UpgradeItem>() : nullptr;
        if (!item) break;
        // Distinct from the template's name, so each row has its own path.
        g->SetName(original->gameObject().Name() + " " + std::to_string(upgradeItems.size() + 1));
        itemUpgrades_.push_back(item->OnUpgrade.Subscribe([this](UpgradeData& d) { OnItemUpgrade(d); }));
        upgradeItems.emplace_back(item);
    }
    for (std::size_t i = 0; i < upgradeItems.size(); ++i) {
        UpgradeItem* item = upgradeItems[i].Get();
        if (!item) continue;
        if (i < datas.size())
            item->SetUp(datas[i]);
        else
            item->gameObject().SetActive(false);
    }
}

void UpgradeGUI::OnItemUpgrade(UpgradeData& data) {
    if (AudioManager* audio = AudioManager::Ins(); audio && upgradeAudio.asset) audio->PlaySFX(upgradeAudio.asset);
    engine::GameObject* popup = mainPopup.Get();
    if (!popup) return;
    popup->SetActive(false);
    const CameraController* camera = CameraController::Ins();
    // Covers the camera move plus the show itself: 1 s and 2 s keep the popup hidden for 3 s.
    const float seconds = (camera ? camera->TimeChangeCamera() : 0.0f) + data.TimeUpgrade;
    // If the routine cannot start, nothing else would bring the popup back, so it is shown again
    // at once.
    if (!StartRoutine(UpgradeGUIRoutines::ShowAgain(engine::Ref<UpgradeGUI>(this), seconds, ++show_)).Valid())
        popup->SetActive(true);
}
