/*
 * Gates actions on game time: Call asks CanCall, then lets the subclass's ResetNextTime set the
 * next moment.
 */
#include "src/core/Caller.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace BrivoExtension::Common {

bool Caller::CanCall() const {
    return engine::Time::GameTime() > nextTime;
}

bool Caller::Call() {
    if (!CanCall()) return false;
    // The wait counts from this call, not from the old deadline: with a delay of 2, a call at 5.5
    // allows the next one after 7.5.
    ResetNextTime();
    return true;
}

float Caller::GetTimeLeft() const {
    return nextTime - static_cast<float>(engine::Time::GameTime());
}

void DelayCaller::ResetNextTime() {
    nextTime = static_cast<float>(engine::Time::GameTime()) + timeDelay;
}

void RandomDelayCaller::ResetNextTime() {
    nextTime = static_cast<float>(engine::Time::GameTime()) + engine::Random::Range(timeDelayMin, timeDelayMax);
}

} // namespace BrivoExtension::Common
