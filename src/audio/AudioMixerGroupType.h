#pragma once

namespace BrivoExtension::Common::Audio {

/// The mixer group a sound is routed to.
enum class AudioMixerGroupType { Master = 0, BgMusic = 1, SFX = 2 };

/// Path of the group in the mixer ("Master", "Music", "SFX").
inline const char* MixerGroupPath(AudioMixerGroupType type) {
    switch (type) {
    case AudioMixerGroupType::BgMusic:
        return "Music";
    case AudioMixerGroupType::SFX:
        return "SFX";
    case AudioMixerGroupType::Master:
        break;
    }
    return "Master";
}

} // namespace BrivoExtension::Common::Audio
