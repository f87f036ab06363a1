#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/core/Singleton.h"
#include "src/tutorial/TutorialData.h"

#include <functional>
#include <memory>

class ClickTutorial;
class Speech;

/// The screen-tutorial overlay: the speaker's lines, then the taps through the holes; the
/// tutorial is saved as completed after its last tap, and a short curtain separates it from
/// the next one. Stays out of the way while a popup is open, so the popup can be used.
class TutorialGUI : public BrivoExtension::Common::Singleton<TutorialGUI> {
public:
    engine::Ref<Speech> speech;
    engine::Ref<ClickTutorial> clickTutorial;
    /// Full-screen blocker between tutorials.
    engine::Ref<engine::GameObject> curtain;
    /// What is hidden while a popup is open (the overlay's content; this object when unset).
    engine::Ref<engine::GameObject> content;
    float timeChangeTutorial = 1.0f;
    std::shared_ptr<TutorialData> tempData;

    void ShowTutorial(std::shared_ptr<TutorialData> tutorial, std::function<void()> finish);
    /// Drops the running tutorial without completing it (its finish is not called).
    void StopTutorial();
    bool IsShowing() const { return static_cast<bool>(tempData); }

    void Start() override;
    void Update() override;

private:
    void OnSpeechDone();
    void OnTapsDone();
    void SetPaused(bool paused);

    std::function<void()> finish_;
    double curtainUntil_ = -1.0;
    bool paused_ = false;
    unsigned run_ = 0;
};
