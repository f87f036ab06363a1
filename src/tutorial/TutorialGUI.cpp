/*
 * Runs a screen tutorial in stages: speech, taps, then a timed curtain, after which the caller's
 * callback runs. Each stage's callback starts the next, and a stage whose widget is absent is
 * passed over. StopTutorial clears the whole state and is also the first step of a new run.
 */
#include "src/tutorial/TutorialGUI.h"

#include "engine/core/Time.h"
#include "src/tutorial/ClickTutorial.h"
#include "src/tutorial/Speech.h"
#include "src/ui/BasePopupGUI.h"

void TutorialGUI::Start() {
    if (Speech* s = speech.Get()) s->gameObject().SetActive(false);
    if (ClickTutorial* c = clickTutorial.Get()) c->gameObject().SetActive(false);
    if (engine::GameObject* c = curtain.Get()) c->SetActive(false);
}

void TutorialGUI::ShowTutorial(std::shared_ptr<TutorialData> tutorial, std::function<void()> finish) {
    if (!tutorial) return;
    // Must come before the assignments below, because it clears tempData and finish_.
    StopTutorial();
    tempData = std::move(tutorial);
    finish_ = std::move(finish);
    // If run 5 is pending, the stop makes the counter 6 and this makes it 7, so a late callback
    // holding 5 does nothing.
    const unsigned run = ++run_;
    if (engine::GameObject* c = curtain.Get()) c->SetActive(false);
    Speech* s = speech.Get();
    if (!s) {
        OnSpeechDone();
        return;
    }
    s->StartConversation(tempData->Conversation, [this, run] {
        if (run == run_) OnSpeechDone();
    });
}

void TutorialGUI::OnSpeechDone() {
    const unsigned run = run_;
    ClickTutorial* c = clickTutorial.Get();
    if (!c || !tempData) {
        OnTapsDone();
        return;
    }
    c->StartNewClickTutorial(tempData->ClickTutorial_, [this, run] {
        if (run == run_) OnTapsDone();
    });
}

void TutorialGUI::OnTapsDone() {
    // Saved before the curtain, so stopping during it does not lose the completion.
    if (tempData) tempData->CompleteTutorial();
    if (engine::GameObject* c = curtain.Get()) c->SetActive(true);
    curtainUntil_ = engine::Time::UnscaledTime() + timeChangeTutorial;
}

void TutorialGUI::StopTutorial() {
    ++run_;
    tempData.reset();
    finish_ = nullptr;
    curtainUntil_ = -1.0;
    if (Speech* s = speech.Get()) {
        s->onFinishConversation = nullptr;
        s->gameObject().SetActive(false);
    }
    if (ClickTutorial* c = clickTutorial.Get()) {
        // Cleared before FinishTutorial, so that a stop is not reported as a finished run.
        c->onFinish = nullptr;
        c->FinishTutorial();
    }
    if (engine::GameObject* c = curtain.Get()) c->SetActive(false);
    SetPaused(false);
}

void TutorialGUI::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine::GameObject* target = content.Get();
    // Switching off this object itself would also stop the Update that has to lift the pause.
    if (target && target != &gameObject()) target->SetActive(!paused);
}

void TutorialGUI::Update() {
    // A popup over the play screen takes the touches; the tutorial waits behind it.
    SetPaused(IsShowing() && BasePopupGUI::HasOpeningPopup());
    // A negative time means no curtain is pending.
    if (curtainUntil_ < 0.0 || engine::Time::UnscaledTime() < curtainUntil_) return;
    curtainUntil_ = -1.0;
    if (engine::GameObject* c = curtain.Get()) c->SetActive(false);
    // State is cleared before the callback, which may start another tutorial whose data must
    // survive.
    tempData.reset();
    if (auto finish = std::move(finish_)) {
        finish_ = nullptr;
        finish();
    }
}
