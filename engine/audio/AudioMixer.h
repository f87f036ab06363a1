#pragma once
#include "engine/audio/AudioOutput.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/event/Subscription.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioSource;

/// One bus of the mixer; its gain multiplies every group below it.
struct AudioMixerGroup {
    std::string name;      ///< "Master", "Music", "SFX"
    std::string path;      ///< "Master", "Master/Music", "Master/SFX"
    std::string parameter; ///< the exposed decibel parameter driving its volume
    int parent = -1;
    float decibels = 0.0f;
};

/// The world's mixer: groups Master > {Music, SFX} with exposed decibel parameters
/// "MasterVolume", "MusicVolume", "SfxVolume", and the voices of every playing source.
class AudioMixer : public WorldSystem {
public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    AudioMixer(World& world, std::unique_ptr<AudioOutput> output);
    ~AudioMixer() override;

    /// The world's mixer; installs one on the null output when there is none yet.
    static AudioMixer& Of(World& world);
    /// Installs the world's mixer on the sound device, or on the null output when headless
    /// or when no device opens.
    static AudioMixer& Install(World& world, bool headless);

    /// 10^(dB/20); at or below -80 dB the result is exactly 0.
    static float DecibelsToLinear(float decibels);
    /// 20 log10(linear), floored at -80 dB.
    static float LinearToDecibels(float linear);

    /// Sets an exposed parameter (clamped to [-80, 20] dB); false for an unknown name.
    bool SetFloat(const std::string& name, float decibels);
    /// Reads an exposed parameter; false (value untouched) for an unknown name.
    bool GetFloat(const std::string& name, float& decibels) const;

    /// The first group whose name or path matches ("SFX", "Master/SFX"), or null.
    const AudioMixerGroup* FindGroup(std::string_view path) const;
    const std::vector<AudioMixerGroup>& Groups() const { return groups_; }
    /// Linear gain a voice routed to `group` gets from the groups (1 × each bus to the top).
    float GroupGain(std::string_view group) const;

    AudioOutput& Output() { return *output_; }
    /// The output as a concrete type (the null output in tests), or null.
    template <class T> T* OutputAs() { return dynamic_cast<T*>(output_.get()); }

    // Used by AudioSource.
    VoiceId Play(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                 const std::string& group, double offset);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    double Position(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }

private:
    struct Voice {
        Ref<AudioSource> source;
        float volume = 1.0f;
        int group = 0;
    };
    int GroupIndex(std::string_view path) const;
    float GainOf(int group) const;
    void ApplyGains();
    void OnVoiceFinished(VoiceId voice);

    World& world_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<AudioMixerGroup> groups_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Subscription advance_;
};

} // namespace engine
