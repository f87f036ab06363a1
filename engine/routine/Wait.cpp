/*
 * Builds the wait descriptions that a co_await hands to the chain, where the scheduler tests them.
 */
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine::Wait {

Awaiter Seconds(double seconds) {
    return Awaiter{RoutineWait{RoutineWait::Kind::GameSeconds, Time::GameTime() + seconds, nullptr}};
}
Awaiter RealSeconds(double seconds) {
    return Awaiter{RoutineWait{RoutineWait::Kind::RealSeconds, Time::UnscaledTime() + seconds, nullptr}};
}
Awaiter UntilPredicate(std::function<bool()> predicate) {
    return Awaiter{RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(predicate)}};
}
Awaiter WhilePredicate(std::function<bool()> predicate) {
    return UntilPredicate([p = std::move(predicate)] { return !p(); });
}
Awaiter NextFrame() {
    return Awaiter{RoutineWait{RoutineWait::Kind::NextFrame, 0.0, nullptr}};
}

} // namespace engine::Wait

namespace engine {

// The body starts suspended, so the delay counts from the scheduler's first resume, not from this
// call.
Routine DelayThen(double seconds, std::function<void()> then) {
    co_await Wait::Seconds(seconds);
    if (then) then();
}

} // namespace engine
