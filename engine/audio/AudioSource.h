#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <memory>
#include <string>

namespace engine {

struct AudioMixerGroup;
class AudioMixer;

/// Plays one clip at a time through the world's mixer, routed to a mixer group.
/// Deactivating or destroying the object stops the sound.
class AudioSource : public Behaviour {
public:
    bool loop = false;
    /// Plays each time the source becomes live.
    bool playOnAwake = false;
    /// Mixer group name or path ("SFX", "Master/Music").
    std::string outputGroup = "Master";

    /// Raised on the main thread, at the start of the frame after a one-shot reached its end
    /// (not for Stop, nor for a loop).
    Event<> OnFinished;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_.asset; }
    /// Changing the clip stops the current sound.
    void SetClip(std::shared_ptr<AudioClip> clip);
    AssetRef<AudioClip> ClipAsset() const { return clip_; }
    void SetClipAsset(const AssetRef<AudioClip>& clip);

    float Volume() const { return volume_; }
    /// 0..1; applies at once to the playing sound.
    void SetVolume(float volume);
    void SetOutputGroup(const AudioMixerGroup* group);

    /// Starts the clip from the beginning (or from a time set while stopped).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Sounding now; false while paused.
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    /// Seconds into the clip; the clip length after a one-shot ended, until it plays again.
    float Time() const;
    void SetTime(float seconds);
    /// Length of the clip in seconds, 0 without one.
    float Length() const { return clip_.asset ? clip_.asset->Length() : 0.0f; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the mixer on the main thread.
    void VoiceFinished(VoiceId voice);

private:
    enum class State { Stopped, Playing, Paused };
    /// The world's mixer; created (on the null output) only when a sound starts.
    AudioMixer* Mixer(bool create = false) const;
    void StartVoice(double offset, bool paused);
    void ReleaseVoice();

    AssetRef<AudioClip> clip_;
    float volume_ = 1.0f;
    State state_ = State::Stopped;
    VoiceId voice_ = 0;
    float stoppedTime_ = 0.0f; ///< what Time() reads while stopped
    bool ended_ = false;
};

} // namespace engine
