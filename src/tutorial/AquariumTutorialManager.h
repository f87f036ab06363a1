#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/event/Subscription.h"
#include "src/tutorial/TutorialData.h"

#include <memory>
#include <vector>

/// A screen tutorial and the lowest level it is offered at.
struct AquaTutorialData {
    std::shared_ptr<TutorialData> Tutorial_;
    int LevelShow = 0;
};

/// Runs the screen tutorials of the play screen's buttons as their levels are reached, one at
/// a time and never under a popup (the level-up popup comes first). Also answers the developer
/// panel's "skip tutorial": every tutorial of the scene and every screen tutorial is completed
/// and saved, and so are those of maps not loaded yet.
class AquariumTutorialManager : public engine::Behaviour {
public:
    /// Quiet time after a level-up for its popup to open before a tutorial is offered.
    static constexpr float kLevelUpSettle = 1.5f;

    engine::AssetRef<TutorialData> dailyClickTutorial;
    engine::AssetRef<TutorialData> shopClickTutorial;
    std::vector<AquaTutorialData> tutorialDatas;

    void CheckShowTutorial();
    void AddNewTutorial(std::shared_ptr<TutorialData> data, int levelShow);
    void ShowTutorial(const std::shared_ptr<TutorialData>& tutorial);
    /// Completes every tutorial there is; returns how many were not completed yet.
    int SkipAll();
    bool IsRunning() const { return running_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subs_;
    bool running_ = false;
    bool pending_ = false;
    double quietUntil_ = 0.0;
};
