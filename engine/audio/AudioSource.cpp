/*
 * Holds at most one mixer voice and keeps it in step with the component's play state. Play and
 * SetTime both reach StartVoice, which gives up the old voice before asking the mixer for a new
 * one; voice_ is 0 while none is held. When stopped, Time() answers from stoppedTime_ and ended_,
 * otherwise from the mixer. VoiceFinished is the one place that sets ended_, so a sound that ran
 * out can be told from one that was stopped.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AudioMixer* AudioSource::Mixer(bool create) const {
    World* w = World::Current();
    if (!w) return nullptr;
    return create ? &AudioMixer::Of(*w) : w->GetSystem<AudioMixer>();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_.asset) return;
    Stop();
    clip_.asset = std::move(clip);
    // The old path would no longer describe a clip handed over directly.
    clip_.path.clear();
}

void AudioSource::SetClipAsset(const AssetRef<AudioClip>& clip) {
    // The same asset under another path replaces the reference without cutting the sound.
    if (clip.asset != clip_.asset) Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0)
        if (AudioMixer* m = Mixer()) m->SetVolume(voice_, volume_);
}

void AudioSource::SetOutputGroup(const AudioMixerGroup* group) {
    outputGroup = group ? group->name : "Master";
}

void AudioSource::StartVoice(double offset, bool paused) {
    ReleaseVoice();
    AudioMixer* m = Mixer(true);
    if (!m || !clip_.asset) {
        state_ = State::Stopped;
        return;
    }
    voice_ = m->Play(*this, clip_.asset, loop, volume_, outputGroup, offset);
    if (voice_ == 0) {
        state_ = State::Stopped;
        return;
    }
    state_ = paused ? State::Paused : State::Playing;
    // Seeking a paused source restarts the voice, so it has to be paused again here.
    if (paused) m->Pause(voice_);
}

void AudioSource::ReleaseVoice() {
    if (voice_ == 0) return;
    if (AudioMixer* m = Mixer()) m->Stop(voice_);
    voice_ = 0;
}

void AudioSource::Play() {
    if (!clip_.asset) return;
    if (!IsActiveAndEnabled()) {
        Log::Warningf("Audio source '{}' cannot play while inactive", Name());
        return;
    }
    // SetTime(2.5) on a stopped source makes the next Play begin at 2.5 s; after a natural end it
    // begins at 0.
    double offset = ended_ ? 0.0 : stoppedTime_;
    ended_ = false;
    stoppedTime_ = 0.0f;
    StartVoice(offset, false);
}

void AudioSource::Stop() {
    ReleaseVoice();
    state_ = State::Stopped;
    stoppedTime_ = 0.0f;
    ended_ = false;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    if (AudioMixer* m = Mixer()) m->Pause(voice_);
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    if (AudioMixer* m = Mixer()) m->Resume(voice_);
    state_ = State::Playing;
}

float AudioSource::Time() const {
    if (state_ == State::Stopped) return ended_ ? Length() : stoppedTime_;
    AudioMixer* m = Mixer();
    return m ? static_cast<float>(m->Position(voice_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    float t = std::clamp(seconds, 0.0f, Length());
    if (state_ == State::Stopped) {
        stoppedTime_ = t;
        ended_ = false;
        return;
    }
    StartVoice(t, state_ == State::Paused);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::VoiceFinished(VoiceId voice) {
    // A late report for a voice since replaced or released no longer matches and is dropped.
    if (voice != voice_) return;
    voice_ = 0;
    state_ = State::Stopped;
    ended_ = true;
    // Raised last, with the state settled, so a handler can call Play() again.
    OnFinished.Invoke();
}

} // namespace engine
