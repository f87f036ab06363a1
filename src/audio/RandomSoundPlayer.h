#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace BrivoExtension::Common::Audio {

/// Plays one of its clips at random intervals (ambient sounds), in game time.
class RandomSoundPlayer : public engine::Behaviour {
public:
    float minTimeDelay = 5.0f;
    float maxTimeDelay = 10.0f;
    std::vector<engine::AssetRef<engine::AudioClip>> soundClips;
    double nextTimePlaySound = 0.0;

    void Awake() override;
    void Update() override;

private:
    void ScheduleNext();
};

} // namespace BrivoExtension::Common::Audio
