/*
 * Forwards static clock calls to the current world's TimeState, looked up anew on each call.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
TimeState& Clock() {
    // Used while no world is current: reads start from the defaults, and a time scale set then
    // stays here and reaches no world.
    static TimeState none;
    World* w = World::Current();
    return w ? w->Clock() : none;
}
} // namespace

float Time::DeltaTime() {
    return Clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
double Time::GameTime() {
    return Clock().time;
}
double Time::UnscaledTime() {
    return Clock().unscaledTime;
}
float Time::TimeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    Clock().timeScale = scale < 0 ? 0 : scale;
}
float Time::FixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
long long Time::FrameCount() {
    return Clock().frameCount;
}

} // namespace engine
