/*
 * Checks the audio manager's volumes, on/off switches, sound pool and music, plus the ambient
 * random player, without real sound. The fixture gives a test world a mixer over an output that
 * records its plays, and builds the manager on the first Manager() call. Tests act on the manager,
 * then read group volumes back from the mixer, plays from the output and settings from the saved
 * preferences. Preferences that should count at start must therefore be set before Manager() is
 * first called.
 */
#include "src/audio/AudioManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "src/audio/RandomSoundPlayer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace BrivoExtension::Common::Audio;

namespace {

/// A fresh install: an audio manager with two sound items over the recording null output.
class AudioManagerTest : public ::testing::Test {
protected:
    // Ownership of the output moves into the mixer system, so the raw pointer has to be taken
    // before the move; after it, out is empty.
    AudioManagerTest() {
        auto out = std::make_unique<engine::NullAudioOutput>();
        output = out.get();
        mixer = &w->AddSystem<engine::AudioMixer>(w.world(), std::move(out));
    }

    // Builds the manager once and returns the same one afterwards. The object is inactive while
    // the component is added, so the pool size of 2 is already set when activation starts the
    // manager, and one step then lets it run before a test looks at it.
    AudioManager& Manager() {
        if (!manager) {
            auto* g = w->CreateObject("AudioManager");
            g->SetActive(false);
            manager = g->AddComponent<AudioManager>();
            manager->defaultAudioItemAmout = 2;
            g->SetActive(true);
            w.Step();
        }
        return *manager;
    }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
        const int rate = 1000;
        // Mono samples at a constant level of 0.1; a 0.2 s clip at 1000 samples per second holds
        // 200 of them.
        return std::make_shared<engine::AudioClip>(name, rate, 1,
                                                   std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.1f));
    }

    float Param(const std::string& name) const {
        // 999 lies far from any expected volume, so a parameter that the mixer leaves unwritten
        // fails the comparison instead of passing as 0 dB.
        float db = 999.0f;
        mixer->GetFloat(name, db);
        return db;
    }

    // Counts the plays recorded so far under this clip name, including sounds that have ended
    // since.
    int PlaysOf(const std::string& clip) const {
        int n = 0;
        for (auto& p : output->Plays())
            n += p.clip == clip;
        return n;
    }

    // Declared first and so destroyed last; the three pointers below do not own what they point
    // to.
    engine::test::TestWorld w;
    engine::NullAudioOutput* output = nullptr;
    engine::AudioMixer* mixer = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, FreshInstallStartsEveryGroupAtZeroDecibels) {
    Manager();
    EXPECT_NEAR(Param("MasterVolume"), 0.0f, 1e-4f);
    EXPECT_NEAR(Param("MusicVolume"), 0.0f, 1e-4f);
    EXPECT_NEAR(Param("SfxVolume"), 0.0f, 1e-4f);
    // Half volume is 20 * log10(0.5) = -6.0206 dB.
    EXPECT_NEAR(AudioManager::Decibels(0.5f), -6.0206f, 1e-3f);
}

TEST_F(AudioManagerTest, SavedSwitchOffSilencesItsGroupAtStart) {
    // Saved before Manager() so that the manager finds both values when it starts.
    w.prefs().SetInt("IS_SFX_ON_KEY", 0);
    w.prefs().SetFloat("BG_MUSIC_VOLUME_KEY", 0.5f);
    Manager();
    EXPECT_FLOAT_EQ(Param("SfxVolume"), engine::AudioMixer::kSilentDecibels);
    // The music group keeps its own saved volume: 0.5 gives -6.02 dB although the effects are off.
    EXPECT_NEAR(Param("MusicVolume"), -6.0206f, 1e-3f);
}

// One on/off switch: the call that flips it and returns its new state, the mixer parameter it
// drives and the preference key that stores it as 0 or 1.
struct SwitchCase {
    const char* name;
    std::function<bool(AudioManager&)> toggle;
    const char* parameter;
    const char* key;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case is printed by its name.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class Switches : public AudioManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, OffThenOnGoesToMinus80AndBackAndIsSaved) {
    const SwitchCase& c = GetParam();
    AudioManager& m = Manager();
    // With nothing saved a switch starts on, so the first toggle returns false.
    EXPECT_FALSE(c.toggle(m));
    EXPECT_FLOAT_EQ(Param(c.parameter), -80.0f);
    // The fallback of -1 tells a switch that was never saved apart from one saved as off (0).
    EXPECT_EQ(w.prefs().GetInt(c.key, -1), 0);
    EXPECT_TRUE(c.toggle(m));
    EXPECT_NEAR(Param(c.parameter), 0.0f, 1e-4f);
    EXPECT_EQ(w.prefs().GetInt(c.key, -1), 1);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, Switches,
                         ::testing::Values(SwitchCase{"Music", [](AudioManager& m) { return m.ToggleBGMusic(); },
                                                      "MusicVolume", "IS_MUSIC_ON_KEY"},
                                           SwitchCase{"Effects", [](AudioManager& m) { return m.ToggleSFX(); },
                                                      "SfxVolume", "IS_SFX_ON_KEY"},
                                           SwitchCase{"All", [](AudioManager& m) { return m.TurnOnOffAll(); },
                                                      "MasterVolume", "IS_ALL_ON_KEY"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, MusicSwitchRaisesItsEventAndVolumeStaysSilentWhileOff) {
    AudioManager& m = Manager();
    std::vector<bool> seen;
    auto sub = AudioManager::OnChangeBGMusicSettingCallback.Subscribe([&](bool on) { seen.push_back(on); });
    m.ToggleBGMusic();
    // Set while the music is off: the new volume goes to the preferences, but the mixer stays at
    // -80 dB.
    m.SetBGMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(Param("MusicVolume"), -80.0f) << "a volume change must not unmute a switched-off group";
    EXPECT_FLOAT_EQ(w.prefs().GetFloat("BG_MUSIC_VOLUME_KEY", 0.0f), 0.5f);
    m.ToggleBGMusic();
    // Switching back on applies the volume chosen while off, so 0.5 gives -6.02 dB and not the
    // earlier 0 dB.
    EXPECT_NEAR(Param("MusicVolume"), -6.0206f, 1e-3f);
    // The event carries the new state, once per toggle; the volume change in between raises none.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// One series of requests for the same clip, with the least time between plays and the number of
// plays that should get through.
struct RetriggerCase {
    const char* name;
    std::vector<float> requestTimes; ///< seconds after the first request
    float timeDelay;
    int expectedPlays;
};
void PrintTo(const RetriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class Retrigger : public AudioManagerTest, public ::testing::WithParamInterface<RetriggerCase> {};

TEST_P(Retrigger, RepeatsOfOneClipWithinTheIntervalAreDropped) {
    const RetriggerCase& c = GetParam();
    AudioManager& m = Manager();
    auto coin = Clip("coin", 0.05f);
    const double start = w->Clock().unscaledTime;
    for (float t : c.requestTimes) {
        // Steps the world in 0.01 s frames up to the request time. The 1e-6 tolerance keeps
        // rounding in the summed frame times from adding one frame too many.
        while (w->Clock().unscaledTime - start < t - 1e-6)
            w.StepDelta(0.01f);
        m.PlayDelaySFX(coin, c.timeDelay);
    }
    EXPECT_EQ(PlaysOf("coin"), c.expectedPlays);
}

// With a 0.2 s interval the request at 0.1 s is dropped and the one at 0.3 s plays, giving 2. With
// 1.0 s both repeats fall inside the interval, and with 0.05 s the gaps of 0.06 s are long enough
// for all three.
INSTANTIATE_TEST_SUITE_P(AudioManager, Retrigger,
                         ::testing::Values(RetriggerCase{"SecondTooSoonThirdPlays", {0.0f, 0.1f, 0.3f}, 0.2f, 2},
                                           RetriggerCase{"LongIntervalKeepsOnlyTheFirst", {0.0f, 0.15f, 0.5f}, 1.0f, 1},
                                           RetriggerCase{"ShortIntervalPlaysEach", {0.0f, 0.06f, 0.12f}, 0.05f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, BusyPoolGrowsByOneAndFinishedItemsReturnOnTheirEndEvent) {
    AudioManager& m = Manager();
    // The pool starts at the two items set in Manager(), so the third sound below finds none free.
    ASSERT_EQ(m.ItemCount(), 2u);
    auto a = Clip("a", 0.2f), b = Clip("b", 0.2f), c = Clip("c", 0.2f);
    m.PlaySFX(a);
    m.PlaySFX(b);
    m.PlaySFX(c);
    EXPECT_EQ(m.ItemCount(), 3u) << "every item busy: exactly one more is made";
    EXPECT_TRUE(m.UnuseAudioItems.empty());
    // Twice the clips' 0.2 s, so all three sounds have ended and given their items back.
    w.StepSeconds(0.4);
    EXPECT_EQ(m.UnuseAudioItems.size(), 3u) << "one-shots go back to the free queue when their sound ends";
    for (auto& item : m.UnuseAudioItems)
        EXPECT_FALSE(item->gameObject().ActiveSelf());
    m.PlaySFX(a);
    EXPECT_EQ(m.ItemCount(), 3u) << "the grown item stays in the pool";
}

TEST_F(AudioManagerTest, ChangingToTheMusicAlreadyPlayingDoesNotRestartIt) {
    AudioManager& m = Manager();
    auto music = Clip("music", 2.0f);
    m.ChangeBGMusic(music);
    // A few frames pass, far less than the 2 s clip, so the music is still playing when it is
    // asked for again.
    w.Step(5);
    m.ChangeBGMusic(music);
    EXPECT_EQ(PlaysOf("music"), 1);
    ASSERT_TRUE(m.bgAudioItem);
    EXPECT_TRUE(m.bgAudioItem->IsPlaying());
    // Guards the calls to back() below, which need at least one recorded play.
    ASSERT_FALSE(output->Plays().empty());
    EXPECT_EQ(output->Plays().back().group, "Music");
    EXPECT_TRUE(output->Plays().back().loop);
    m.ChangeBGMusic(Clip("other", 2.0f));
    EXPECT_EQ(PlaysOf("other"), 1);
}

TEST_F(AudioManagerTest, MissingClipsAndBadIndicesPlayNothing) {
    AudioManager& m = Manager();
    m.PlaySFX(nullptr);
    // The fixture gives the manager no clips of its own, so index 3 has nothing to play, just as
    // -1 below.
    m.PlaySFX(3);
    m.ChangeBGMusic(-1);
    m.PlayDelaySFX(nullptr, 0.2f);
    EXPECT_TRUE(output->Plays().empty());
    EXPECT_EQ(m.PlaySound(nullptr, AudioMixerGroupType::SFX, false), nullptr);
}

TEST_F(AudioManagerTest, AmbientPlayerPlaysOneOfItsClipsEachIntervalInGameTime) {
    Manager();
    auto* g = w->CreateObject("Gulls");
    g->SetActive(false);
    auto* ambient = g->AddComponent<RandomSoundPlayer>();
    // Equal limits take the chance out of the delay: it is 1 s each time.
    ambient->minTimeDelay = ambient->maxTimeDelay = 1.0f;
    ambient->soundClips = {{"", Clip("gull", 0.1f)}, {"", Clip("wave", 0.1f)}};
    g->SetActive(true);
    w.StepSeconds(0.9);
    EXPECT_TRUE(output->Plays().empty());
    // Brings the total to 3.1 s; stopping 0.1 s past the third sound keeps the count clear of
    // frame rounding.
    w.StepSeconds(2.2);
    // Which of the two clips plays is random, so only the sum is certain.
    EXPECT_EQ(PlaysOf("gull") + PlaysOf("wave"), 3) << "one sound per second of game time (at 1, 2 and 3 s)";
}

} // namespace
