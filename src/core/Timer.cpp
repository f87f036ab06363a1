/*
 * Counts whole seconds down in a routine hosted by the extensions manager. CountDown replaces any
 * running countdown and starts TimerRoutine::Run, which shares currentSecond, isStop and the
 * handle with the timer. Pausing only sets a flag that the routine polls, while a complete stop
 * ends the routine itself.
 */
#include "src/core/Timer.h"

#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "src/core/BrivoExtensionsManager.h"
#include "src/core/TimeExtension.h"

namespace BrivoExtension {

struct TimerRoutine {
    // Holds the timer weakly: the host outlives it, and a destroyed timer or text is never touched.
    static engine::Routine Run(engine::Ref<Timer> timer, std::function<void()> finish) {
        while (Timer* t = timer.Get()) {
            if (t->currentSecond <= 0) {
                // Cleared before finish runs, so a CountDown started from finish does not stop the
                // routine it is called from.
                t->ieCountDown = {};
                if (finish) finish();
                co_return;
            }
            if (engine::Text* text = t->countDownText.Get())
                text->SetText(Timer::GetCountDownFormat(t->currentSecond, t->type));
            // Lowered before the wait, so currentSecond is one less than the text on screen. From
            // 3 the text shows 3, 2, 1 and finish comes after three waits.
            --t->currentSecond;
            co_await engine::Wait::RealSeconds(1.0);
            // The Ref is tested again on each frame because the timer can be destroyed while
            // paused.
            while (timer && timer->isStop)
                co_await engine::Wait::NextFrame();
        }
    }
};

void Timer::CountDown(int second, std::function<void()> finish) {
    if (!countDownText) countDownText.Reset(GetComponent<engine::Text>());
    currentSecond = second;
    StopRoutine();
    BrivoExtensionsManager* host = BrivoExtensionsManager::Instance();
    if (!host) return;
    engine::RoutineHandle h = host->StartRoutine(TimerRoutine::Run(engine::Ref<Timer>(this), std::move(finish)));
    // A countdown of 0 finishes inside StartRoutine; keep the handle only while it runs.
    ieCountDown = second > 0 ? h : engine::RoutineHandle{};
}

void Timer::StopCountDown(bool completely) {
    if (completely)
        StopRoutine();
    else
        isStop = true;
}

std::string Timer::GetCountDownFormat(int second, TimerType type) {
    switch (type) {
    case TimerType::hour:
        return TimeExtension::GetHourFormat(second);
    case TimerType::minute:
        return TimeExtension::GetMinuteFormat(second);
    // TimerType::second lands here and gets no padding: 5 gives \"5\".
    default:
        return std::to_string(second);
    }
}

void Timer::StopRoutine() {
    if (!ieCountDown.Valid()) return;
    if (BrivoExtensionsManager* host = BrivoExtensionsManager::Instance()) host->StopRoutine(ieCountDown);
    ieCountDown = {};
}

} // namespace BrivoExtension
