/*
 * Checks the synthesised sound kit: each named sound is audible and in range, repeatable, cached
 * in memory and, for the music, kept in a file cache between runs. Direct tests go through Get,
 * Synthesise and LoadOrSynthesise. The KitClips tests instead read an audio clip from JSON through
 * the type registry, which needs the engine and game types registered first, and compare it with
 * the kit's own clip.
 */
#include "src/audio/SoundKit.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "src/audio/AudioManagerTypes.h"
#include "src/core/FileCache.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::SoundKit;

TEST(SoundKit, EveryNamedSoundIsAudibleShortAndWithinRange) {
    const char* expected[] = {"pickup", "coin",   "cash_register", "splash", "pop",
                              "click",  "whoosh", "unlock",        "error",  "music"};
    for (const char* name : expected) {
        SCOPED_TRACE(name);
        auto clip = SoundKit::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), SoundKit::kSampleRate);
        float peak = 0.0f;
        // Summed in double, since the music adds up a great many small squares.
        double energy = 0.0;
        for (float v : clip->Samples()) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            energy += double(v) * v;
        }
        EXPECT_LE(peak, 1.0f);
        // The root mean square over the whole clip; a peak alone would let a single spike in
        // silence pass.
        EXPECT_GT(std::sqrt(energy / clip->Samples().size()), 0.01);
        // The music loops, so it has its own length range and is exempt from the quiet-ends check;
        // its seam has a separate test.
        if (std::string(name) == "music") {
            EXPECT_GE(clip->Length(), 20.0f);
            EXPECT_LE(clip->Length(), 30.0f);
        } else {
            EXPECT_LE(clip->Length(), 1.5f);
            EXPECT_LT(std::fabs(clip->Samples().front()), 0.01f); // no click at either end
            EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f);
        }
    }
    // Each expected name was found above, so an equal count means that a sound added to the kit
    // must also be added to this list.
    EXPECT_EQ(SoundKit::Names().size(), std::size(expected));
}

TEST(SoundKit, IsDeterministicAndCached) {
    // Compares pointers: the second call hands out the same clip object.
    EXPECT_EQ(SoundKit::Get("coin"), SoundKit::Get("coin"));
    // Compares samples: two separate syntheses must agree exactly, so the result may not depend on
    // time or an unseeded random source.
    EXPECT_EQ(SoundKit::Synthesise("splash"), SoundKit::Synthesise("splash"));
    EXPECT_EQ(SoundKit::Synthesise("splash"), SoundKit::Get("splash")->Samples());
}

TEST(SoundKit, MusicLoopRunsSeamlesslyIntoItsStart) {
    const auto& s = SoundKit::Get("music")->Samples();
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // When the loop wraps, the last sample is followed by the first. That jump may be at most 1.5
    // times the largest step inside the music: with a largest step of 0.1, up to 0.15.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.5f);
}

TEST(SoundKit, TheMusicIsKeptBetweenRunsAndReadBackAsMade) {
    test_support::TempDir dir;
    BrivoExtension::Common::FileCache cache(dir.Path());
    const std::vector<float> made = SoundKit::Synthesise("music");
    // The folder is still empty, so this call has to synthesise.
    EXPECT_EQ(SoundKit::LoadOrSynthesise("music", cache), made);
    // The next run reads what is kept rather than making it again.
    const std::vector<float> kept = {0.25f, -0.5f};
    // Two samples that synthesis would not give, stored as 8 raw bytes under "sound-" plus the
    // name; getting them back shows that the cache was read.
    cache.Write("sound-music", {reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size() * sizeof(float)});
    EXPECT_EQ(SoundKit::LoadOrSynthesise("music", cache), kept);
    // Bytes that are no whole number of samples are made again.
    cache.Write("sound-music", std::vector<std::uint8_t>{1, 2, 3});
    // 3 bytes cannot be split into 4-byte floats, so the entry is ignored.
    EXPECT_EQ(SoundKit::LoadOrSynthesise("music", cache), made);
}

TEST(SoundKit, UnknownNamesGiveNothingWithAWarning) {
    // Has to exist before the call whose warning it should catch.
    engine::LogCapture log;
    EXPECT_EQ(SoundKit::Get("kazoo"), nullptr);
    EXPECT_TRUE(log.Contains("kazoo"));
    EXPECT_TRUE(SoundKit::Synthesise("kazoo").empty());
}

// Content clips read through the registry as the game sets it up: engine types first, then the game's.
class KitClips : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterAudioTypes();
        game::RegisterAudioManagerTypes();
    }
    // Fills a clip from JSON as content loading does. A failed read is reported with the context's
    // errors, and the clip is still returned so the test can go on.
    static engine::AudioClip Read(const engine::Json& json) {
        engine::AudioClip clip;
        engine::LoadContext ctx;
        auto& registry = engine::TypeRegistry::Instance();
        EXPECT_TRUE(registry.ReadFields(*registry.Find("AudioClip"), &clip, json, ctx)) << ctx.ErrorText();
        return clip;
    }
};

TEST_F(KitClips, TakeTheKitSoundsSamplesWithoutCopying) {
    engine::AudioClip clip = Read({{"kit", "pop"}});
    auto pop = SoundKit::Get("pop");
    EXPECT_EQ(clip.Name(), "pop");
    EXPECT_EQ(clip.Kit(), "pop");
    // Compares addresses, not values: the clip shares the kit's sample storage.
    EXPECT_EQ(&clip.Samples(), &pop->Samples());
    EXPECT_EQ(clip.Id(), pop->Id()) << "sound caches keyed by id treat both as one sound";
    EXPECT_FLOAT_EQ(clip.Length(), pop->Length());
    engine::WriteContext out;
    // Written back, the clip is only its kit name again; no samples go into the content.
    EXPECT_EQ(
        engine::TypeRegistry::Instance().WriteFields(*engine::TypeRegistry::Instance().Find("AudioClip"), &clip, out),
        (engine::Json{{"kit", "pop"}}));
}

TEST_F(KitClips, AnUnknownKitNameStaysSilentWithAWarning) {
    engine::LogCapture log;
    engine::AudioClip clip = Read({{"kit", "kazoo"}});
    EXPECT_TRUE(log.Contains("kazoo"));
    // The unknown name stays on the clip although it has no frames.
    EXPECT_EQ(clip.Kit(), "kazoo");
    EXPECT_EQ(clip.Frames(), 0);
}

} // namespace
