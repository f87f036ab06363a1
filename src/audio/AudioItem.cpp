/*
 * Drives one audio source on behalf of the sound pool. A play call activates the object, sets the
 * clip and looping, and starts the source; the source's finish event then comes back through the
 * subscription made in Awake and, for a one-shot, runs the completion callback. Volume fades run
 * as a routine whose handle is kept, so that a later pause or unpause can cancel it first.
 */
#include "src/audio/AudioItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "src/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace BrivoExtension::Common::Audio {

struct AudioItemRoutines {
    // Moves the volume by a share of the remaining gap per frame, so it slows as it nears the
    // target: from 1 to 0 with speed 5 and a 0.02 s frame, k is 0.1 and the volumes run 1, 0.9,
    // 0.81. As the gap never quite closes, 0.01 counts as arrived. Speed must be above 0 for the
    // fade to end.
    static engine::Routine Smooth(engine::Ref<AudioItem> self, float target, float speed, std::function<void()> done) {
        while (true) {
            // Looked up again after each wait, because the item or its source may be gone by the
            // next frame; the fade then ends without calling `done`.
            AudioItem* item = self.Get();
            engine::AudioSource* s = item ? item->Source() : nullptr;
            if (!s) co_return;
            float volume = s->Volume();
            if (std::abs(volume - target) <= 0.01f) break;
            float k = std::clamp(speed * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
            s->SetVolume(volume + (target - volume) * k);
            co_await engine::Wait::NextFrame();
        }
        // Cleared before `done` runs, so that a fade started from `done` would keep its own
        // handle.
        if (AudioItem* item = self.Get()) item->ieSmooth = {};
        if (done) done();
    }
};

void AudioItem::Awake() {
    if (!source) source.Reset(GetComponent<engine::AudioSource>());
    if (!source) source.Reset(gameObject().AddComponent<engine::AudioSource>());
    sourceFinished = source->OnFinished.Subscribe([this] { OnSourceFinished(); });
}

engine::AudioSource* AudioItem::Source() {
    return source.Get();
}

void AudioItem::OnSourceFinished() {
    if (!oneShot) return;
    // Reset before the callback, so that a new one-shot started inside it keeps its flag.
    oneShot = false;
    finished();
}

void AudioItem::PlaySoundOnce(std::shared_ptr<engine::AudioClip> audioClip) {
    if (!audioClip) return;
    gameObject().SetActive(true);
    engine::AudioSource* s = Source();
    if (!s) return;
    // A pooled item may have looped in its last use.
    s->loop = false;
    s->SetClip(std::move(audioClip));
    s->SetTime(0.0f);
    oneShot = true;
    s->Play();
}

void AudioItem::PlaySoundLoop(std::shared_ptr<engine::AudioClip> audioClip) {
    gameObject().SetActive(true);
    engine::AudioSource* s = Source();
    if (!s) return;
    // Keeps a finish event from running the callback of an earlier one-shot.
    oneShot = false;
    s->SetClip(std::move(audioClip));
    s->loop = true;
    s->Play();
}

void AudioItem::Play() {
    if (engine::AudioSource* s = Source()) s->Play();
}

void AudioItem::StopSound() {
    if (engine::AudioSource* s = Source()) s->Stop();
}

bool AudioItem::IsPlaying() const {
    return source && source->IsPlaying();
}

void AudioItem::SetMixer(const std::string& mixerGroup) {
    if (engine::AudioSource* s = Source()) s->outputGroup = mixerGroup;
}

void AudioItem::Recyle() {
    if (AudioManager* m = AudioManager::Ins())
        m->RecycleAudioItem(this);
    else
        gameObject().SetActive(false);
}

void AudioItem::StopSmooth() {
    if (ieSmooth.Valid()) StopRoutine(ieSmooth);
    ieSmooth = {};
}

void AudioItem::PauseImmedietely() {
    StopSmooth();
    if (engine::AudioSource* s = Source()) {
        s->SetVolume(0.0f);
        s->Pause();
    }
}

void AudioItem::UnpauseImmedietely() {
    // A fade left running would pull the volume back down after it is set to 1 here.
    StopSmooth();
    if (engine::AudioSource* s = Source()) {
        s->SetVolume(1.0f);
        s->UnPause();
    }
}

void AudioItem::PauseSmoothy(float speed) {
    StopSmooth();
    // The routine and its callback outlive this call, so they hold a reference that can be tested
    // instead of `this`.
    engine::Ref<AudioItem> self(this);
    ieSmooth = StartRoutine(AudioItemRoutines::Smooth(self, 0.0f, speed, [self] {
        if (AudioItem* item = self.Get())
            if (engine::AudioSource* s = item->Source()) s->Pause();
    }));
}

} // namespace BrivoExtension::Common::Audio
