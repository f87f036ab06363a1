/*
 * Cycles a text through growing suffixes in a routine. Play stops the earlier routine before
 * starting another, so two don't write to the same text, and it starts none while the object is
 * inactive in the hierarchy.
 */
#include "src/ui/LoadingTextAnim.h"

#include "engine/routine/Routine.h"

struct LoadingTextRoutines {
    static engine::Routine Run(engine::Ref<LoadingTextAnim> self) {
        // With `loop` 3 the steps run 0, 1, 2, 3, then 0 again. `self` is tested because the
        // component may have gone during the wait.
        for (int step = 0;; step = self && step < self->loop ? step + 1 : 0) {
            LoadingTextAnim* a = self.Get();
            if (!a) co_return;
            if (engine::Text* t = a->mainText.Get()) t->SetText(a->TextAt(step));
            // A zero or negative `time` falls back to 0.1 s, so the endless loop still pauses.
            co_await engine::Wait::Seconds(a->time > 0.0f ? a->time : 0.1f);
        }
    }
};

std::string LoadingTextAnim::TextAt(int step) const {
    std::string text = prefix;
    for (int i = 0; i < step; ++i)
        text += parttern;
    return text;
}

void LoadingTextAnim::Play() {
    Stop();
    if (!mainText) mainText.Reset(GetComponent<engine::Text>());
    if (gameObject().ActiveInHierarchy())
        running = StartRoutine(LoadingTextRoutines::Run(engine::Ref<LoadingTextAnim>(this)));
}

void LoadingTextAnim::Stop() {
    if (running.Valid()) StopRoutine(running);
    running = {};
}

// Deactivation stops routines; a screen shown again carries on animating.
void LoadingTextAnim::OnEnable() {
    if (IsStarted() && autoPlay) Play();
}
