#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BrivoExtension::Common {
class FileCache;
}

namespace game {

/// The game's sounds, synthesised in code on first use and cached. The same name always
/// gives the same samples. Names: pickup, coin, cash_register, splash, pop, click, whoosh,
/// unlock, error, music (a calm loop).
class SoundKit {
public:
    static constexpr int kSampleRate = 44100;

    /// The clip, or null (with a warning) for an unknown name.
    static std::shared_ptr<engine::AudioClip> Get(std::string_view name);
    /// Makes `clip` the named sound, sharing its samples and id, and keeps the name as its kit
    /// (what content's {"$type": "AudioClip", "kit": "pop"} does). An unknown name leaves the
    /// sound as it was, with a warning.
    static void Apply(engine::AudioClip& clip, const std::string& name);
    static const std::vector<std::string>& Names();
    /// Synthesises a clip without caching it (benchmarks, tools); empty for an unknown name.
    static std::vector<float> Synthesise(std::string_view name);

    /// Starts making the long sounds (the music loop) on a helper thread, from the shared file
    /// cache when it has them, so the first Get of one waits little or not at all.
    static void Prepare();
    /// The samples of `name` as `cache` keeps them, synthesised and kept there when it has none.
    static std::vector<float> LoadOrSynthesise(std::string_view name, const BrivoExtension::Common::FileCache& cache);
};

} // namespace game
