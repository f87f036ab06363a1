/*
 * Drives a world by hand with a fixed frame length, starting from a fixed random seed so that runs
 * repeat.
 */
#include "tests/support/TestWorld.h"

#include "engine/core/Random.h"

namespace engine::test {

TestWorld::TestWorld(float frameDelta) : frameDelta_(frameDelta), world_(std::make_unique<World>()) {
    Random::InitState(1234u);
    world_->Scenes().CreateEmptyScene("Test");
}

TestWorld::~TestWorld() = default;

void TestWorld::Step(int frames) {
    StepDelta(frameDelta_, frames);
}

void TestWorld::StepDelta(float delta, int frames) {
    for (int i = 0; i < frames; ++i)
        world_->Step(delta);
}

void TestWorld::StepSeconds(double seconds) {
    // The tiny allowance keeps rounding in the summed clock from costing an extra frame; the step
    // count bounds the loop if time stands still.
    double end = world_->Clock().time + seconds - 1e-9;
    int guard = 0;
    while (world_->Clock().time < end && guard++ < 10'000'000)
        world_->Step(frameDelta_);
}

} // namespace engine::test
