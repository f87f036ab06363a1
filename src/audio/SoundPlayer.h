#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <limits>
#include <memory>

namespace BrivoExtension::Common::Audio {

/// Limits how often one clip can be retriggered (unscaled time).
class SoundPlayer {
public:
    using PlayFn = std::function<void(const std::shared_ptr<engine::AudioClip>&)>;

    SoundPlayer(float delayTime, PlayFn play) : delayTime(delayTime), play_(std::move(play)) {}

    /// Real time of the last play; far in the past at first, so the first request always plays.
    float lastTimePlaySound = -std::numeric_limits<float>::infinity();
    float delayTime = 0.1f;

    /// Plays unless the last play was less than `delayTime` ago.
    SoundPlayer& PlaySound(const std::shared_ptr<engine::AudioClip>& source);
    SoundPlayer& SetTimeDelay(float delay) {
        delayTime = delay;
        return *this;
    }

private:
    PlayFn play_;
};

} // namespace BrivoExtension::Common::Audio
