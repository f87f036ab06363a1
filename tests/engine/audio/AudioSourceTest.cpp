#include "AudioFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <thread>

namespace engine::test {
namespace {

// Frames stay under the 0.1 s stall clamp of the world clock.
using AudioSourcePlayback = AudioFixture;

TEST_F(AudioSourcePlayback, PlayPauseResumeAndStopDriveTheTime) {
    auto& s = Source("SFX", Clip("long", 2.0f));
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Length(), 2.0f);
    w.StepDelta(0.05f, 10);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-4f);

    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    w.StepDelta(0.05f, 10);
    EXPECT_NEAR(s.Time(), 0.5f, 1e-4f);
    EXPECT_TRUE(output->Sounding().empty());

    s.UnPause();
    w.StepDelta(0.05f, 5);
    EXPECT_NEAR(s.Time(), 0.75f, 1e-4f);

    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);
    EXPECT_TRUE(output->Sounding().empty());
}

TEST_F(AudioSourcePlayback, PlayAgainRestartsFromZero) {
    auto& s = Source("SFX", Clip("long", 2.0f));
    s.Play();
    w.StepDelta(0.05f, 10);
    s.Play();
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);
    EXPECT_EQ(output->Sounding().size(), 1u);
    EXPECT_EQ(mixer->VoiceCount(), 1u);
}

TEST_F(AudioSourcePlayback, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    auto& s = Source("SFX", Clip("long", 2.0f));
    s.SetTime(1.5f);
    s.Play();
    w.StepDelta(0.05f, 5);
    EXPECT_NEAR(s.Time(), 1.75f, 1e-4f);
    s.SetTime(0.0f); // while playing: seeks
    EXPECT_NEAR(s.Time(), 0.0f, 1e-4f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourcePlayback, ALoopWrapsAndNeverFinishes) {
    auto& s = Source("Music", Clip("song", 1.0f));
    s.loop = true;
    int finished = 0;
    auto sub = s.OnFinished.Subscribe([&] { ++finished; });
    s.Play();
    w.StepDelta(0.05f, 45);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.25f, 1e-4f);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(output->Plays().back().loop);
}

TEST_F(AudioSourcePlayback, DeactivatingTheObjectStopsTheSound) {
    auto& s = Source("SFX", Clip("long", 2.0f));
    s.Play();
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(output->Sounding().empty());
    EXPECT_EQ(mixer->VoiceCount(), 0u);
}

TEST_F(AudioSourcePlayback, PlayOnAwakeStartsWhenTheObjectActivates) {
    auto* g = w->CreateObject("Ambient");
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->playOnAwake = true;
    s->SetClip(Clip("waves", 3.0f));
    EXPECT_TRUE(output->Plays().empty());
    g->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourcePlayback, NothingPlaysWithoutAClip) {
    auto* s = w->CreateObject("Empty")->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Length(), 0.0f);
    EXPECT_TRUE(output->Plays().empty());
}

// A one-shot's end comes from the output (an audio thread on a real device) and must
// reach listeners on the main thread, at the start of the frame after it.
using EndOfSound = AudioFixture;

TEST_F(EndOfSound, IsReportedOnTheMainThreadAtTheStartOfTheNextFrame) {
    auto& s = Source("SFX", Clip("coin", 0.1f));
    const auto mainThread = std::this_thread::get_id();
    std::vector<long long> frames;
    bool onMain = false;
    auto sub = s.OnFinished.Subscribe([&] {
        frames.push_back(Time::FrameCount());
        onMain = std::this_thread::get_id() == mainThread;
    });
    s.Play();
    const long long started = Time::FrameCount();
    w.StepDelta(0.05f, 2); // 0.1 s played: the output ends the voice at the end of the 2nd frame
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(s.IsPlaying());
    w.StepDelta(0.05f, 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], started + 3);
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(s.IsPlaying());
    w.StepDelta(0.05f, 5);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(EndOfSound, LeavesTheTimeAtTheClipLengthUntilPlayedAgain) {
    // Sound items poll |length - time| < 0.01 once a frame to know a one-shot is over.
    auto& s = Source("SFX", Clip("coin", 0.1f));
    s.Play();
    w.StepDelta(0.03f, 6);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_LT(std::fabs(s.Length() - s.Time()), 0.01f);
    s.Play();
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);
}

TEST_F(EndOfSound, IsNotReportedForAStopOrARestartedSound) {
    auto& s = Source("SFX", Clip("coin", 0.1f));
    int finished = 0;
    auto sub = s.OnFinished.Subscribe([&] { ++finished; });
    s.Play();
    w.StepDelta(0.05f, 1);
    s.Stop();
    w.StepDelta(0.05f, 4);
    EXPECT_EQ(finished, 0);

    // The old voice ends in the same frame the new one starts: only the new end counts.
    s.Play();
    w.StepDelta(0.05f, 2);
    s.Play();
    w.StepDelta(0.05f, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(s.IsPlaying());
    w.StepDelta(0.05f, 2);
    EXPECT_EQ(finished, 1);
}

TEST_F(EndOfSound, AfterTheSourceIsDestroyedIsDropped) {
    auto& s = Source("SFX", Clip("coin", 0.05f));
    s.Play();
    w.StepDelta(0.05f, 1); // the end is now queued for the next frame
    w->DestroyImmediate(&s.gameObject());
    w.StepDelta(0.05f, 2);
    EXPECT_EQ(mixer->VoiceCount(), 0u);
}

} // namespace
} // namespace engine::test
