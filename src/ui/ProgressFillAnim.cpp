/*
 * Drives the image's fill amount from unscaled time in an endless routine, so the bar keeps moving
 * while game time is paused. The routine ends by itself once the component is gone.
 */
#include "src/ui/ProgressFillAnim.h"

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

#include <algorithm>

struct ProgressFillRoutines {
    static engine::Routine Run(engine::Ref<ProgressFillAnim> self) {
        float t = 0.0f;
        while (ProgressFillAnim* a = self.Get()) {
            // The 0.05 s floor keeps the division below valid when `timeDo` is zero or negative.
            const float duration = std::max(a->timeDo, 0.05f);
            if (engine::UiImage* img = a->fillImage.Get()) img->fillAmount = std::min(t / duration, 1.0f);
            co_await engine::Wait::NextFrame();
            t += engine::Time::UnscaledDeltaTime();
            // With 1.5 s, t = 0.75 gives a fill of 0.5; past 1.5 the count restarts at 0 and drops
            // the excess.
            if (t > duration) t = 0.0f;
        }
    }
};

void ProgressFillAnim::Play() {
    Stop();
    if (!fillImage) fillImage.Reset(GetComponent<engine::UiImage>());
    if (gameObject().ActiveInHierarchy())
        running = StartRoutine(ProgressFillRoutines::Run(engine::Ref<ProgressFillAnim>(this)));
}

void ProgressFillAnim::Stop() {
    if (running.Valid()) StopRoutine(running);
    running = {};
}

void ProgressFillAnim::OnEnable() {
    if (IsStarted() && autoPlay) Play();
}
