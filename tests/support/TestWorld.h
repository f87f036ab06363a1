#pragma once

#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <memory>

namespace engine::test {

/// A headless world for tests: fixed clock stepped by hand, an empty active scene, an
/// in-memory preference store installed as current, null backends. Modules add their systems to `world` as they need
/// them.
class TestWorld {
public:
    explicit TestWorld(float frameDelta = 1.0f / 60.0f);
    ~TestWorld();

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }

    /// Runs whole frames of `frameDelta` each (or the given delta).
    void Step(int frames = 1);
    void StepDelta(float delta, int frames = 1);
    /// Runs frames until `seconds` of game time have passed at the current time scale.
    void StepSeconds(double seconds);

    float FrameDelta() const { return frameDelta_; }
    MemoryPreferenceStore& prefs() { return prefs_; }

private:
    float frameDelta_;
    MemoryPreferenceStore prefs_;
    ScopedPreferenceStore installed_{prefs_};
    std::unique_ptr<World> world_;
};

} // namespace engine::test
