/*
 * Waits a random time, plays a random clip through the audio manager, and repeats.
 */
#include "src/audio/RandomSoundPlayer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/audio/AudioManager.h"

namespace BrivoExtension::Common::Audio {

void RandomSoundPlayer::Awake() {
    ScheduleNext();
}

void RandomSoundPlayer::ScheduleNext() {
    nextTimePlaySound = engine::Time::GameTime() + engine::Random::Range(minTimeDelay, maxTimeDelay);
}

void RandomSoundPlayer::Update() {
    if (engine::Time::GameTime() <= nextTimePlaySound) return;
    // Counts from the current time, not from the missed one, so a long frame yields one sound
    // instead of a burst of overdue ones.
    ScheduleNext();
    if (soundClips.empty()) return;
    const auto& clip = soundClips[engine::Random::Range(0, static_cast<int>(soundClips.size()))];
    if (AudioManager* m = AudioManager::Ins()) m->PlaySFX(clip.asset);
}

} // namespace BrivoExtension::Common::Audio
