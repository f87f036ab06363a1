/*
 * Routes the voices of audio sources through a small tree of volume groups to an output. Play
 * picks an id, starts the voice on the output and records it in voices_, the table that later
 * calls check before touching the output. A voice leaves that table when it is stopped or when its
 * end has been reported and handled on the main thread. Changing a group's decibels recomputes the
 * gain of the voices still listed.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(World& world, std::unique_ptr<AudioOutput> output)
    : world_(world), output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {
    // Master must stay at index 0: parent holds indices into this list, and unknown groups fall
    // back to 0.
    groups_ = {
        {"Master", "Master", "MasterVolume", -1, 0.0f},
        {"Music", "Master/Music", "MusicVolume", 0, 0.0f},
        {"SFX", "Master/SFX", "SfxVolume", 0, 0.0f},
    };
    // The device may call this on its audio thread; the voice's source is only touched on the main thread.
    MainThreadQueue* queue = &world.MainThread();
    // A posted call can outlive the mixer; the expired weak_ptr then makes it do nothing instead
    // of using a dangling this.
    std::weak_ptr<int> alive = alive_;
    output_->SetFinishedHandler([this, queue, alive](VoiceId voice) {
        queue->Post([this, alive, voice] {
            if (alive.lock()) OnVoiceFinished(voice);
        });
    });
    // At the end of the frame, so a sound that ends during it is told at the start of the next one.
    advance_ = world.AddHook(Stage::Unscaled, 1000, [this] { output_->Advance(world_.Clock().unscaledDeltaTime); });
}

AudioMixer::~AudioMixer() {
    // The frame hook goes first because it uses the output, and the output goes while the members
    // its handler relies on still exist.
    advance_ = {};
    output_.reset();
}

AudioMixer& AudioMixer::Of(World& world) {
    if (auto* m = world.GetSystem<AudioMixer>()) return *m;
    return world.AddSystem<AudioMixer>(world, std::make_unique<NullAudioOutput>());
}

// Returns an existing mixer unchanged, whatever its output. Call this before anything calls Of,
// which would settle the world on the null output.
AudioMixer& AudioMixer::Install(World& world, bool headless) {
    if (auto* m = world.GetSystem<AudioMixer>()) return *m;
    std::unique_ptr<AudioOutput> out;
    if (!headless) out = SdlAudioOutput::Open();
    if (!out) out = std::make_unique<NullAudioOutput>();
    return world.AddSystem<AudioMixer>(world, std::move(out));
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // A true zero rather than the 0.0001 the formula gives at -80 dB. Elsewhere 20 dB gives 10 and
    // -20 dB gives 0.1.
    if (decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(linear > 0.0f)) return kSilentDecibels;
    return std::max(kSilentDecibels, 20.0f * std::log10(linear));
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    for (auto& g : groups_) {
        if (g.parameter != name) continue;
        // NaN would pass through clamp unchanged, so it is turned into silence first.
        g.decibels = std::isnan(decibels) ? kSilentDecibels : std::clamp(decibels, kSilentDecibels, kMaxDecibels);
        output_->ParameterSet(name, g.decibels);
        ApplyGains();
        return true;
    }
    Log::Warningf("Mixer has no exposed parameter '{}'", name);
    return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    for (auto& g : groups_)
        if (g.parameter == name) {
            decibels = g.decibels;
            return true;
        }
    return false;
}

int AudioMixer::GroupIndex(std::string_view path) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == path || groups_[i].path == path) return static_cast<int>(i);
    return -1;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view path) const {
    int i = GroupIndex(path);
    return i < 0 ? nullptr : &groups_[i];
}

// Multiplies up the parent chain: SFX at -20 dB under Master at -20 dB gives 0.1 × 0.1 = 0.01. One
// silent group mutes everything below it.
float AudioMixer::GainOf(int group) const {
    float gain = 1.0f;
    for (int g = group; g >= 0; g = groups_[g].parent)
        gain *= DecibelsToLinear(groups_[g].decibels);
    return gain;
}

float AudioMixer::GroupGain(std::string_view group) const {
    int i = GroupIndex(group);
    return GainOf(i < 0 ? 0 : i);
}

void AudioMixer::ApplyGains() {
    // Each voice keeps its own volume without the group gain, so the product can be rebuilt here
    // without drift.
    for (auto& [id, v] : voices_)
        output_->SetGain(id, v.volume * GainOf(v.group));
}

VoiceId AudioMixer::Play(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                         const std::string& group, double offset) {
    int g = GroupIndex(group);
    if (g < 0) {
        Log::Warningf("Audio source '{}' routes to unknown mixer group '{}'; using Master", source.Name(), group);
        g = 0;
    }
    VoiceId id = nextVoice_++;
    // Skips 0 on wrap-around, since Play returns 0 for failure.
    if (nextVoice_ == 0) nextVoice_ = 1;
    VoiceStart start{id, clip, loop, volume * GainOf(g), groups_[g].name, offset};
    if (!output_->Start(start)) {
        Log::Warningf("No voice free for '{}'", clip ? clip->Name() : std::string());
        return 0;
    }
    // Recorded only once the output has accepted the voice, so a failed start leaves nothing
    // behind.
    voices_[id] = Voice{Ref<AudioSource>(&source), volume, g};
    return id;
}

void AudioMixer::Stop(VoiceId voice) {
    // Erasing the entry also means that an end report still queued for this voice is ignored and
    // the source is not told.
    if (voices_.erase(voice)) output_->Stop(voice);
}

void AudioMixer::Pause(VoiceId voice) {
    if (voices_.count(voice)) output_->Pause(voice);
}

void AudioMixer::Resume(VoiceId voice) {
    if (voices_.count(voice)) output_->Resume(voice);
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    output_->SetGain(voice, volume * GainOf(it->second.group));
}

double AudioMixer::Position(VoiceId voice) const {
    return voices_.count(voice) ? output_->Position(voice) : 0.0;
}

void AudioMixer::OnVoiceFinished(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return; // stopped meanwhile
    // Copies the reference and erases the entry before the callback, so the source may start or
    // stop voices from VoiceFinished without disturbing this lookup.
    Ref<AudioSource> source = it->second.source;
    voices_.erase(it);
    if (AudioSource* s = source.Get()) s->VoiceFinished(voice);
}

} // namespace engine
