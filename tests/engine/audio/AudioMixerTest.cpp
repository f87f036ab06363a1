/*
 * Checks the volume arithmetic of the mixer and how it reaches the output. Conversions between
 * decibels and linear gain are tested on their own, then named parameters are set and read back.
 * The routing tests start sources on named groups and compare the gain held by the null output
 * with the product of source volume and bus gains. Gains are read without stepping the world, so a
 * change has to take effect at once.
 */
#include "AudioFixture.h"

#include "engine/core/Log.h"

#include <rapidcheck/gtest.h>

namespace engine::test {
namespace {

// A pair on the curve 10^(dB / 20): -20 dB gives 0.1.
struct DecibelCase {
    float decibels;
    float linear;
};

TEST(DecibelConversion, MatchesTheStandardCurveAndSilencesAtMinus80) {
    const DecibelCase cases[] = {
        {0.0f, 1.0f},   {-6.0206f, 0.5f},     {-20.0f, 0.1f}, {-40.0f, 0.01f},
        {20.0f, 10.0f}, {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f}, {-120.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decibels);
        // The tolerance is relative, 0.1 %, because the values span five powers of ten; the small
        // constant leaves room when zero is expected.
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.decibels), c.linear, c.linear * 1e-3f + 1e-9f);
    }
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0.0f), -80.0f);
    // The formula alone would give -120 dB; the result is floored at -80.
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1e-6f), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1.0f), 0.0f);
}

RC_GTEST_PROP(DecibelConversion, LinearRoundTripKeepsTheDecibels, ()) {
    // Covers -79.99 to 19.99 dB, as the upper bound is excluded. At -80 dB the gain becomes 0 and
    // the way back would lose the value for anything lower.
    const float db = *rc::gen::inRange(-7999, 2000) / 100.0f;
    RC_ASSERT(std::fabs(AudioMixer::LinearToDecibels(AudioMixer::DecibelsToLinear(db)) - db) < 1e-3f);
}

using MixerParameters = AudioFixture;

TEST_F(MixerParameters, SetThenGetRoundTripsEachExposedParameterAndRecordsIt) {
    const std::pair<const char*, float> sets[] = {
        {"MasterVolume", -3.5f}, {"MusicVolume", -80.0f}, {"SfxVolume", 6.0f}, {"MasterVolume", 0.0f}};
    for (auto [name, db] : sets) {
        ASSERT_TRUE(mixer->SetFloat(name, db)) << name;
        float read = 123.0f;
        ASSERT_TRUE(mixer->GetFloat(name, read));
        EXPECT_FLOAT_EQ(read, db) << name;
    }
    // MasterVolume is set twice and recorded twice: the output keeps a history, not one entry per
    // name.
    ASSERT_EQ(output->Parameters().size(), 4u);
    EXPECT_EQ(output->Parameters()[1].name, "MusicVolume");
    EXPECT_FLOAT_EQ(output->Parameters()[1].decibels, -80.0f);
}

TEST_F(MixerParameters, ClampsToTheMixerRangeAndRefusesUnknownNames) {
    // Values are held within -80 to 20 dB, so -120 reads back as -80 and 40 as 20.
    mixer->SetFloat("SfxVolume", -120.0f); // what a 0 volume converts to
    float db = 0.0f;
    mixer->GetFloat("SfxVolume", db);
    EXPECT_FLOAT_EQ(db, -80.0f);
    mixer->SetFloat("MusicVolume", 40.0f);
    mixer->GetFloat("MusicVolume", db);
    EXPECT_FLOAT_EQ(db, 20.0f);

    LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("SFXVolume", 0.0f)); // names are exact
    // A failed read must leave the caller's variable as it was.
    float untouched = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("Volume", untouched));
    EXPECT_FLOAT_EQ(untouched, 7.0f);
    EXPECT_TRUE(log.Contains("SFXVolume"));
}

TEST_F(MixerParameters, FindsGroupsByNameOrPath) {
    ASSERT_NE(mixer->FindGroup("SFX"), nullptr);
    EXPECT_EQ(mixer->FindGroup("Master/SFX"), mixer->FindGroup("SFX"));
    EXPECT_EQ(mixer->FindGroup("Music")->parameter, "MusicVolume");
    // The parent is an index, and -1 marks the root group.
    EXPECT_EQ(mixer->FindGroup("Master")->parent, -1);
    EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);
}

// Bus levels in decibels, then the linear gain expected for the voice on each group.
struct RoutingCase {
    const char* name;
    float master, music, sfx; // dB
    float expectMaster, expectMusic, expectSfx;
};

using GroupRouting = AudioFixture;

TEST_F(GroupRouting, EachVoiceGetsItsVolumeTimesEveryBusAboveIt) {
    const RoutingCase cases[] = {
        {"all at 0 dB", 0, 0, 0, 1.0f, 0.5f, 0.25f},
        {"sfx muted leaves music", 0, 0, -80, 1.0f, 0.5f, 0.0f},
        {"music muted leaves sfx", 0, -80, 0, 1.0f, 0.0f, 0.25f},
        {"master halves everything", -6.0206f, 0, 0, 0.5f, 0.25f, 0.125f},
        {"master off silences all", -80, 0, 0, 0.0f, 0.0f, 0.0f},
        {"buses multiply", -6.0206f, -6.0206f, -20, 0.5f, 0.125f, 0.0125f},
    };
    // The voices start once, before the loop, so each case tests gains changing under sounding
    // voices. In the last case the song gets 0.5 x 0.5 x 0.5 = 0.125 and the coin 0.25 x 0.1 x 0.5
    // = 0.0125.
    Source("Master", Clip("ui", 100.0f)).Play();
    Source("Music", Clip("song", 100.0f), 0.5f).Play();
    Source("SFX", Clip("coin", 100.0f), 0.25f).Play();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mixer->SetFloat("MasterVolume", c.master);
        mixer->SetFloat("MusicVolume", c.music);
        mixer->SetFloat("SfxVolume", c.sfx);
        EXPECT_NEAR(GainOf("ui"), c.expectMaster, 1e-4f);
        EXPECT_NEAR(GainOf("song"), c.expectMusic, 1e-4f);
        EXPECT_NEAR(GainOf("coin"), c.expectSfx, 1e-4f);
    }
}

TEST_F(GroupRouting, StartsWithTheCurrentGainAndRecordsItsGroup) {
    mixer->SetFloat("SfxVolume", -20.0f);
    Source("Master/SFX", Clip("pop", 1.0f), 0.5f).Play();
    ASSERT_EQ(output->Plays().size(), 1u);
    EXPECT_EQ(output->Plays()[0].group, "SFX");
    // -20 dB is 0.1, times the source volume 0.5 gives 0.05, already in the start record and not
    // corrected later.
    EXPECT_NEAR(output->Plays()[0].gain, 0.05f, 1e-5f);
}

TEST_F(GroupRouting, UnknownGroupPlaysOnMasterWithAWarning) {
    LogCapture log;
    // With SFX silent, a gain of 1 shows the voice did not land there.
    mixer->SetFloat("SfxVolume", -80.0f);
    Source("Effects", Clip("pop", 1.0f)).Play();
    ASSERT_EQ(output->Plays().size(), 1u);
    EXPECT_EQ(output->Plays()[0].group, "Master");
    EXPECT_FLOAT_EQ(GainOf("pop"), 1.0f);
    EXPECT_TRUE(log.Contains("Effects"));
}

TEST_F(GroupRouting, VolumeChangesReachAPlayingVoice) {
    auto& s = Source("SFX", Clip("loop", 10.0f));
    s.loop = true;
    s.Play();
    s.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(GainOf("loop"), 0.3f);
    // Source volume is capped at 1, so 4 gives full gain, not an amplified one.
    s.SetVolume(4.0f);
    EXPECT_FLOAT_EQ(GainOf("loop"), 1.0f);
}

TEST(AudioMixerOf, MakesANullMixerOnceForAWorldWithoutOne) {
    TestWorld w;
    AudioMixer& a = AudioMixer::Of(w.world());
    EXPECT_EQ(&AudioMixer::Of(w.world()), &a);
    EXPECT_NE(a.OutputAs<NullAudioOutput>(), nullptr);
    // Install returns the mixer already in the world instead of replacing it, so references handed
    // out earlier stay valid.
    EXPECT_EQ(&AudioMixer::Install(w.world(), false), &a);
}

} // namespace
} // namespace engine::test
