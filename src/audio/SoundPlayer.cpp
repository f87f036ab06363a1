/*
 * Gates a play callback: requests that arrive within the delay after the last accepted one are
 * dropped, not queued for later.
 */
#include "src/audio/SoundPlayer.h"

#include "engine/core/Time.h"

namespace BrivoExtension::Common::Audio {

SoundPlayer& SoundPlayer::PlaySound(const std::shared_ptr<engine::AudioClip>& source) {
    const float now = static_cast<float>(engine::Time::UnscaledTime());
    if (now > lastTimePlaySound + delayTime) {
        lastTimePlaySound = now;
        if (play_) play_(source);
    }
    return *this;
}

} // namespace BrivoExtension::Common::Audio
