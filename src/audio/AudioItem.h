#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/routine/RoutineHandle.h"

#include <functional>
#include <memory>
#include <string>

namespace BrivoExtension::Common::Audio {

/// A pooled sound object with one audio source: plays a clip once or looping.
class AudioItem : public engine::Behaviour {
public:
    /// The source that plays; the one on this object when unset.
    engine::Ref<engine::AudioSource> source;

    /// Plays the clip once from the start; `OnCompleted` runs when the source reports its end.
    void PlaySoundOnce(std::shared_ptr<engine::AudioClip> audioClip);
    void PlaySoundLoop(std::shared_ptr<engine::AudioClip> audioClip);
    void Play();
    void StopSound();
    bool IsPlaying() const;
    /// Routes the source to a mixer group by name or path.
    void SetMixer(const std::string& mixerGroup);
    /// Runs once when the current one-shot ends, then is cleared.
    void OnCompleted(std::function<void()> callback) { finished = std::move(callback); }
    /// Hands the item back to the audio manager's free queue.
    void Recyle();

    void PauseImmedietely();
    void UnpauseImmedietely();
    /// Fades the volume toward 0 at `speed` (per real second), then pauses.
    void PauseSmoothy(float speed);

    void Awake() override;

private:
    friend struct AudioItemRoutines;
    engine::AudioSource* Source();
    void StopSmooth();
    void OnSourceFinished();

    engine::CallOnce<> finished;
    engine::RoutineHandle ieSmooth;
    engine::Subscription sourceFinished;
    bool oneShot = false;
};

} // namespace BrivoExtension::Common::Audio
