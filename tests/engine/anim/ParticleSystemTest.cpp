/*
 * Drives particle effects through a simulated world that advances 0.01 s per step and checks how
 * many particles live, where they are and what reaches the render queue. Each case builds its
 * settings, usually from a single burst, starts the effect and steps the world just short of and
 * then past the moment of interest. Particle counts are read from the component between steps,
 * while billboards are read by a hook inside the render stage. The preset cases also go through
 * the type registry or call the wake step directly.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

/// One effect object; the burst settings are the ones most cases tweak.
class ParticleSystemTest : public ::testing::Test {
protected:
    // Clears the component's own playOnAwake either way; the parameter only decides whether Play
    // is called here, after the settings and the finish counter are in place.
    ParticleSystem* MakeEffect(ParticleSettings s, bool playOnAwake = true) {
        GameObject* g = w->CreateObject("Effect");
        g->transform().SetPosition({0, 1, 0});
        auto* p = g->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->settings = std::move(s);
        sub = p->OnFinished.Subscribe([this](ParticleSystem&) { ++finished; });
        if (playOnAwake) p->Play();
        return p;
    }
    // Equal ends of the lifetime range take chance out of it, so the moment of death can be
    // computed from the step count. The burst fires at 0 s of a 0.5 s cycle.
    static ParticleSettings Burst(int count, float lifetime) {
        ParticleSettings s;
        s.duration = 0.5f;
        s.startLifetime = {lifetime, lifetime};
        s.bursts = {{0.0f, count}};
        return s;
    }
    /// Billboards the render queue holds when the frame's particle step has run.
    std::size_t BillboardsAfterStep() {
        std::size_t n = 0;
        // Costs one world step, which callers must count in their timing. The hook writes to a
        // local, so its subscription has to end with this call.
        Subscription peek = w->AddHook(Stage::Render, 0, [&] { n = RenderQueue::Of(w.world()).Billboards().size(); });
        w.Step();
        return n;
    }

    // At 0.01 s a step, step counts read as hundredths of a second.
    test::TestWorld w{0.01f};
    int finished = 0;
    Subscription sub;
};

// The billboard check uses one step, so 40 more give 0.41 s, inside the 0.5 s life, and another 15
// give 0.56 s, past it.
TEST_F(ParticleSystemTest, BurstEmitsTheRequestedCountAndDiesAfterItsLifetime) {
    ParticleSystem* p = MakeEffect(Burst(12, 0.5f));
    EXPECT_EQ(BillboardsAfterStep(), 12u);
    EXPECT_EQ(p->ParticleCount(), 12);
    w.Step(40);
    EXPECT_EQ(p->ParticleCount(), 12);
    EXPECT_EQ(finished, 0);
    w.Step(15);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_EQ(finished, 1);
    w.Step(50);
    EXPECT_EQ(finished, 1); // once per play
    EXPECT_EQ(BillboardsAfterStep(), 0u);
}

TEST_F(ParticleSystemTest, BurstsAreCappedByMaxParticles) {
    ParticleSettings s = Burst(50, 1.0f);
    s.maxParticles = 20;
    ParticleSystem* p = MakeEffect(s);
    w.Step();
    EXPECT_EQ(p->ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheBurstBack) {
    ParticleSettings s = Burst(5, 1.0f);
    s.startDelay = 0.3f;
    ParticleSystem* p = MakeEffect(s);
    // 0.29 s is just short of the 0.3 s delay; two more steps reach 0.31 s. A waiting effect
    // already counts as playing.
    w.Step(29);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_TRUE(p->IsPlaying());
    w.Step(2);
    EXPECT_EQ(p->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, ContinuousEmissionFollowsRateAndCanBePausedAndStopped) {
    ParticleSettings s;
    s.loop = true;
    s.emissionRate = 50.0f;
    // A 10 s life outlasts the four seconds run here, so the count equals the total emitted: 50
    // per second for 1 s gives 50.
    s.startLifetime = {10, 10};
    s.maxParticles = 1000;
    ParticleSystem* p = MakeEffect(s);
    w.Step(100);
    EXPECT_NEAR(p->ParticleCount(), 50, 1);
    p->SetEmission(false);
    w.Step(100);
    EXPECT_NEAR(p->ParticleCount(), 50, 1);
    EXPECT_TRUE(p->IsPlaying());
    p->SetEmission(true);
    w.Step(100);
    EXPECT_NEAR(p->ParticleCount(), 100, 1);
    p->Stop();
    w.Step(100);
    EXPECT_NEAR(p->ParticleCount(), 100, 1); // stopping lets the living finish
    EXPECT_EQ(finished, 0);
    // Passing true removes the living particles too, so the finish is reported although none has
    // aged out.
    p->Stop(true);
    w.Step();
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEveryCycle) {
    ParticleSettings s = Burst(3, 10.0f);
    s.loop = true;
    ParticleSystem* p = MakeEffect(s);
    // 1.51 s reaches the fourth cycle, and the 10 s life keeps the earlier bursts: 4 x 3 = 12.
    w.Step(151); // cycles start at 0, 0.5, 1.0 and 1.5 s
    EXPECT_EQ(p->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, GravityPullsWorldSpaceParticlesDownAndTheEmitterLeavesThemBehind) {
    ParticleSettings s = Burst(1, 5.0f);
    s.startSpeed = {0, 0};
    s.gravity = 1.0f;
    ParticleSystem* p = MakeEffect(s);
    w.Step();
    p->transform().SetPosition({10, 1, 0});
    w.Step(100);
    const Particle& q = p->Particles()[0];
    // The emitter moved to x = 10 after the burst, yet the particle stays at 0. Its fall over
    // about 1 s is 0.5 x 9.81 = 4.9; the tolerance absorbs the stepwise integration.
    EXPECT_NEAR(q.position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(q.position.y, 1.0f - 0.5f * 9.81f, 0.1f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSettings s = Burst(1, 1.0f);
    s.startSpeed = {0, 0};
    s.startSize = {2, 2};
    s.startColor = s.startColorAlt = {1, 0.5f, 0, 1};
    s.sizeOverLife = {{0, 1}, {1, 0}};
    s.colorOverLife = {{0, Color::White()}, {1, {1, 1, 1, 0}}};
    MakeEffect(s);
    // With the hooked step this makes 0.5 s, half the life: size 2 x 0.5 = 1 and alpha 1 x 0.5 =
    // 0.5.
    w.Step(49);
    Billboard b{};
    Subscription peek = w->AddHook(Stage::Render, 0, [&] { b = RenderQueue::Of(w.world()).Billboards().at(0); });
    w.Step();
    EXPECT_NEAR(b.size.x, 1.0f, 0.03f);
    EXPECT_NEAR(b.color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(b.color.g, 0.5f * b.color.r);
    EXPECT_NEAR(b.position.y, 1.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, PooledEffectReplaysOnEachActivationAndCanHideItself) {
    ParticleSystem* p = MakeEffect(Burst(4, 0.2f), false);
    p->playOnAwake = true;
    p->stopAction = ParticleStopAction::Disable;
    GameObject& g = p->gameObject();
    g.SetActive(false); // as the pool keeps it
    // The Disable stop action leaves the object inactive at the end of a round, which is the state
    // the next activation starts from.
    for (int round = 1; round <= 2; ++round) {
        g.SetActive(true);
        w.Step();
        EXPECT_EQ(p->ParticleCount(), 4);
        w.Step(60); // emission cycle of 0.5 s, then the last particle dies
        EXPECT_FALSE(g.ActiveSelf());
        EXPECT_EQ(finished, round);
    }
}

TEST_F(ParticleSystemTest, APresetNamedByContentReplacesTheSettingsAtWake) {
    RegisterAnimTypes();
    ParticleSystem::AddPreset("test/Puff", Burst(3, 0.5f));
    ParticleSystem::AddPreset("test/Puff", Burst(5, 0.5f)); // the later one wins
    GameObject* g = w->CreateObject("Puff");
    // Kept inactive until the preset name has been read, so that waking finds it.
    g->SetActive(false);
    auto* p = g->AddComponent<ParticleSystem>();
    LoadContext ctx;
    ASSERT_TRUE(TypeRegistry::Instance().ReadComponent(*p, Json{{"preset", "test/Puff"}}, ctx)) << ctx.ErrorText();
    g->SetActive(true);
    w.Step();
    EXPECT_EQ(p->ParticleCount(), 5);
    EXPECT_EQ(p->settings.bursts.size(), 1u);
}

TEST_F(ParticleSystemTest, AnUnknownPresetIsReportedAndKeepsTheSettings) {
    LogCapture log;
    ParticleSystem* p = MakeEffect(Burst(2, 0.5f), false);
    p->preset = "test/Confetti";
    // Called by hand so the lookup runs after the bad name is set.
    p->Awake();
    EXPECT_TRUE(log.Contains("test/Confetti"));
    EXPECT_EQ(p->settings.bursts[0].count, 2);
    EXPECT_FALSE(ParticleSystem::FindPreset("test/Confetti").has_value());
}

} // namespace
