/*
 * Offers screen tutorials by player level and can complete them all at once. Start fills the list
 * and subscribes to level-ups; these only set a flag and a quiet time, and Update does the check
 * once nothing blocks it. When a tutorial finishes, its callback checks the list again, so several
 * due ones follow each other.
 */
#include "src/tutorial/AquariumTutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/data/DataManager.h"
#include "src/game/DebugCheats.h"
#include "src/services/AquariumRemoteDataManager.h"
#include "src/tutorial/Tutorial.h"
#include "src/tutorial/TutorialGUI.h"
#include "src/ui/BasePopupGUI.h"

void AquariumTutorialManager::Start() {
    const AquariumRemoteDataManager* remote = AquariumRemoteDataManager::Ins();
    // Without the remote values, their defaults (the same the play screen shows its buttons by).
    tutorialDatas.clear();
    AddNewTutorial(dailyClickTutorial.asset, remote ? remote->LevelUnlockDailyQuest : 3);
    AddNewTutorial(shopClickTutorial.asset, remote ? remote->LevelUnlockEquipmentShop : 4);
    subs_.push_back(DataManager::OnLevelUp.Subscribe([this] {
        pending_ = true;
        // Unscaled time keeps this wait running even if game time is slowed or paused.
        quietUntil_ = engine::Time::UnscaledTime() + kLevelUpSettle;
    }));
    subs_.push_back(DebugCheats::OnSkipTutorial.Subscribe([this] { SkipAll(); }));
    pending_ = true;
    quietUntil_ = engine::Time::UnscaledTime();
}

void AquariumTutorialManager::OnDestroy() {
    subs_.clear();
}

void AquariumTutorialManager::AddNewTutorial(std::shared_ptr<TutorialData> data, int levelShow) {
    if (data) tutorialDatas.push_back({std::move(data), levelShow});
}

void AquariumTutorialManager::Update() {
    // The check waits for the level-up popup (and any other) to be closed.
    if (!pending_ || running_ || engine::Time::UnscaledTime() < quietUntil_ || BasePopupGUI::HasOpeningPopup()) return;
    pending_ = false;
    CheckShowTutorial();
}

void AquariumTutorialManager::CheckShowTutorial() {
    if (running_) return;
    const int level = DataManager::Level();
    // List order decides, not the level: with unlock levels 3 and 4 and a player at level 4, the
    // daily tutorial comes first and the shop one after it.
    for (const AquaTutorialData& entry : tutorialDatas)
        if (entry.LevelShow <= level && entry.Tutorial_ && !entry.Tutorial_->IsCompleted()) {
            ShowTutorial(entry.Tutorial_);
            return;
        }
}

void AquariumTutorialManager::ShowTutorial(const std::shared_ptr<TutorialData>& tutorial) {
    TutorialGUI* gui = TutorialGUI::Ins();
    if (!gui || !tutorial) return;
    running_ = true;
    // The callback may outlive this component, so it holds a Ref and does nothing once that is
    // empty.
    engine::Ref<AquariumTutorialManager> self(this);
    gui->ShowTutorial(tutorial, [self] {
        if (AquariumTutorialManager* m = self.Get()) {
            m->running_ = false;
            m->CheckShowTutorial();
        }
    });
}

int AquariumTutorialManager::SkipAll() {
    int skipped = 0;
    engine::World& world = GetWorld();
    std::vector<Tutorial*> tutorials;
    for (engine::Scene* scene : {&world.Scenes().ActiveScene(), &world.Scenes().PersistentScene()})
        for (const auto& root : scene->Roots())
            for (Tutorial* t : root->GetComponentsInChildren<Tutorial>(true))
                tutorials.push_back(t);
    // Completing one may begin the next of its chain; that one is completed in turn.
    for (Tutorial* t : tutorials)
        if (!t->IsCompleted()) {
            t->Complete();
            ++skipped;
        }
    for (const AquaTutorialData& entry : tutorialDatas)
        if (entry.Tutorial_ && !entry.Tutorial_->IsCompleted()) {
            entry.Tutorial_->CompleteTutorial();
            ++skipped;
        }
    if (TutorialGUI* gui = TutorialGUI::Ins()) gui->StopTutorial();
    running_ = false;
    Tutorial::SetSkipped();
    engine::Log::Infof("Cheat: {} tutorials skipped", skipped);
    return skipped;
}
