/*
 * Runs a full-screen curtain as one routine: fade in, hold, fade out, with a callback at each
 * turning point. The routine holds the GUI and its image by reference and looks them up again
 * after each wait, so it can finish even if they go away. With the default times a run lasts 0.3 +
 * 0.2 + 0.3 = 0.8 seconds.
 */
#include "src/game/TransitionGUI.h"

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"

struct TransitionRoutine {
    static void Fade(engine::UiImage* img, float to, float duration) {
        // Two fades on one image would both write its alpha, so the older one goes first;
        // SetTarget below is what lets it be found.
        engine::Tween::KillTarget(img);
        engine::Tween::To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, to, duration)
            .SetTarget(img)
            .SetEase(engine::Ease::InOutSine)
            .SetUpdate(true);
    }

    // The fades are tweens, but every step waits on its own real-time clock, so a killed fade
    // (a map load kills all tweens) still lets the callbacks run and the curtain open.
    static engine::Routine Run(engine::Ref<TransitionGUI> self, std::function<void()> onEndClose,
                               std::function<void()> onStartOpen, std::function<void()> finish) {
        const float show = self->timeShow, wait = self->timeWait;
        if (engine::UiImage* c = self->curtain.Get()) {
            c->raycastTarget = true;
            c->color.a = 0.0f;
            c->gameObject().SetActive(true);
            Fade(c, 1.0f, show);
        }
        co_await engine::Wait::RealSeconds(show);
        // A fade killed halfway would leave the curtain half clear, so it is closed by hand before
        // onEndClose changes what lies behind it.
        if (engine::UiImage* c = self->curtain.Get()) c->color.a = 1.0f;
        if (onEndClose) onEndClose();
        co_await engine::Wait::RealSeconds(wait);
        if (onStartOpen) onStartOpen();
        if (engine::UiImage* c = self->curtain.Get()) {
            c->raycastTarget = false;
            Fade(c, 0.0f, show);
        }
        co_await engine::Wait::RealSeconds(show);
        if (engine::UiImage* c = self->curtain.Get()) c->gameObject().SetActive(false);
        if (TransitionGUI* t = self.Get()) {
            // Cleared before `finish`, which may itself call ShowTransition: with the old handle
            // still set, that call would stop the routine it is running in.
            t->isShowing = false;
            t->running = {};
        }
        if (finish) finish();
    }
};

void TransitionGUI::ShowTransition(std::function<void()> onEndClose, std::function<void()> onStartOpen,
                                   std::function<void()> finish) {
    // Callbacks the stopped run had not reached yet are dropped, its `finish` included.
    if (running.Valid()) StopRoutine(running);
    isShowing = true;
    running = StartRoutine(TransitionRoutine::Run(engine::Ref<TransitionGUI>(this), std::move(onEndClose),
                                                  std::move(onStartOpen), std::move(finish)));
}

void TransitionGUI::Start() {
    if (engine::UiImage* c = curtain.Get()) c->gameObject().SetActive(false);
}
