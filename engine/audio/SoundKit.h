#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The game's sounds, synthesised in code on first use and cached. The same name always
/// gives the same samples. Names: pickup, coin, cash_register, splash, pop, click, whoosh,
/// unlock, error, music (a calm loop).
class SoundKit {
public:
    static constexpr int kSampleRate = 44100;

    /// The clip, or null (with a warning) for an unknown name.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static const std::vector<std::string>& Names();
    /// Synthesises a clip without caching it (benchmarks, tools); empty for an unknown name.
    static std::vector<float> Synthesise(std::string_view name);
};

} // namespace engine
