/*
 * Takes each named particle preset through its life: found by name after registration, applied on
 * Awake, emitting after Play, and empty again some time after Stop. An unknown name must give no
 * preset.
 */
#include "src/art/ParticlePresets.h"

#include "engine/anim/ParticleSystem.h"
#include "src/art/ArtTypes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(ParticlePresets, EveryEffectLoadsByNameOnceTheArtIsRegisteredAndPlays) {
    game::RegisterArtTypes();
    engine::test::TestWorld w;
    for (const std::string& name : game::ParticlePresets::Names()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine::ParticleSystem::FindPreset(name).has_value());
        auto* p = w->CreateObject(name)->AddComponent<engine::ParticleSystem>();
        p->preset = name;
        p->playOnAwake = false;
        // Called by hand because the preset was named only after the component had been added.
        // With playOnAwake off, emission waits for Play below.
        p->Awake();
        EXPECT_EQ(p->settings.maxParticles, game::ParticlePresets::Find(name)->maxParticles);
        p->Play();
        w.Step(20);
        EXPECT_GT(p->ParticleCount(), 0);
        p->Stop();
        w.StepSeconds(3.0);
        EXPECT_FALSE(p->IsAlive());
    }
    EXPECT_FALSE(game::ParticlePresets::Find("Confetti").has_value());
}

} // namespace
