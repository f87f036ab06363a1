#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace BrivoExtension {

enum class TimerType { hour = 0, minute = 1, second = 2 };

/// A ticking clock text. The countdown runs on the framework manager so it goes on while this
/// object is inactive; it holds the timer weakly and ends at its next tick once the timer is gone.
class Timer : public engine::Behaviour {
public:
    TimerType type = TimerType::hour;
    /// Taken from this object at the first CountDown when not set.
    engine::Ref<engine::Text> countDownText;

    /// Shows `second` first, ticks once a real second, calls `finish` a second after showing 1.
    void CountDown(int second, std::function<void()> finish = {});
    /// Takes effect at the next tick.
    void AddSecond(int second) { currentSecond += second; }
    /// `completely` ends the countdown without `finish`; otherwise it pauses after the current tick.
    void StopCountDown(bool completely);
    void ContinueCountDown() { isStop = false; }
    void SetType(TimerType t) { type = t; }
    int CurrentSecond() const { return currentSecond; }
    bool IsRunning() const { return ieCountDown.Valid(); }

    static std::string GetCountDownFormat(int second, TimerType type);

private:
    friend struct TimerRoutine;
    void StopRoutine();

    engine::RoutineHandle ieCountDown;
    bool isStop = false;
    int currentSecond = 0;
};

} // namespace BrivoExtension
