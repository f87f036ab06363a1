#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine::test {
namespace {

// The disk driver with no delay mixes as fast as it can into /dev/null, so a real device
// path (audio thread and all) runs in a test without a sound card.
class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    /// Steps frames until `done` or a generous wall-clock bound (a guard, not a measurement).
    template <class F> static bool StepUntil(TestWorld& w, F done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            w.Step();
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(SdlAudio, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    auto out = SdlAudioOutput::Open();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->DeviceName(), "dummy");
    EXPECT_TRUE(log.Contains("dummy"));
}

TEST_F(SdlAudio, OneShotEndsOnTheMainThreadWithTheTimeAtItsLength) {
    TestWorld w;
    auto out = SdlAudioOutput::Open();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->DeviceName(), "disk");
    AudioMixer& mixer = w->AddSystem<AudioMixer>(w.world(), std::move(out));
    auto clip = std::make_shared<AudioClip>("beep", 22050, 1, std::vector<float>(2205, 0.2f)); // 0.1 s
    auto* s = w->CreateObject("Beep")->AddComponent<AudioSource>();
    s->outputGroup = "SFX";
    s->SetClip(clip);
    const auto mainThread = std::this_thread::get_id();
    int finished = 0;
    bool onMain = false;
    auto sub = s->OnFinished.Subscribe([&] {
        ++finished;
        onMain = std::this_thread::get_id() == mainThread;
    });
    s->Play();
    ASSERT_TRUE(StepUntil(w, [&] { return finished > 0; }));
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.1f, 1e-3f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(SdlAudio, LoopKeepsCountingWithinTheClipAndPauseHoldsIt) {
    TestWorld w;
    auto out = SdlAudioOutput::Open();
    ASSERT_NE(out, nullptr);
    w->AddSystem<AudioMixer>(w.world(), std::move(out));
    auto clip = std::make_shared<AudioClip>("hum", 44100, 1, std::vector<float>(4410, 0.1f)); // 0.1 s
    auto* s = w->CreateObject("Hum")->AddComponent<AudioSource>();
    s->loop = true;
    s->SetClip(clip);
    int finished = 0;
    auto sub = s->OnFinished.Subscribe([&] { ++finished; });
    s->Play();
    float last = 0.0f;
    int wraps = 0;
    ASSERT_TRUE(StepUntil(w, [&] {
        float t = s->Time();
        EXPECT_LE(t, 0.1f);
        if (t < last) ++wraps;
        last = t;
        return wraps >= 3;
    }));
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(s->IsPlaying());
    s->Pause();
    float held = s->Time();
    w.Step(20);
    EXPECT_FLOAT_EQ(s->Time(), held);
}

TEST_F(SdlAudio, ReleasedSamplesLeaveTheConvertedSoundPlayingToItsLength) {
    struct ReleaseOff {
        ~ReleaseOff() { SdlAudioOutput::SetReleaseClipSamples(false); }
    } restore;
    SdlAudioOutput::SetReleaseClipSamples(true);
    TestWorld w;
    auto out = SdlAudioOutput::Open();
    ASSERT_NE(out, nullptr);
    w->AddSystem<AudioMixer>(w.world(), std::move(out));
    // Longer than one conversion piece and at another rate, so the pieces and the resampling show.
    auto clip = std::make_shared<AudioClip>("chime", 22050, 1, std::vector<float>(11025, 0.2f)); // 0.5 s
    AudioClip shared;
    shared.ShareSound(*clip);
    auto* s = w->CreateObject("Chime")->AddComponent<AudioSource>();
    s->SetClip(clip);
    int finished = 0;
    auto sub = s->OnFinished.Subscribe([&] { ++finished; });
    s->Play();
    EXPECT_TRUE(clip->Samples().empty()) << "the output holds the only copy";
    EXPECT_TRUE(shared.Samples().empty());
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(shared.Frames(), 11025);
    w.Step(2);
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_TRUE(StepUntil(w, [&] { return finished > 0; }));
    EXPECT_NEAR(s->Time(), 0.5f, 1e-3f);
    // The same sound again plays from the kept copy.
    finished = 0;
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_TRUE(StepUntil(w, [&] { return finished > 0; }));
}

} // namespace
} // namespace engine::test
