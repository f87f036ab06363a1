#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// PCM sound held in memory: interleaved float samples in [-1, 1].
/// Copies share the sample buffer, so a clip is cheap to pass around.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    /// Sample frames (one sample per channel each).
    std::int64_t Frames() const;
    /// Seconds.
    float Length() const;
    /// Empty once released (see ReleaseSamples); the format, length and id stay.
    const std::vector<float>& Samples() const { return pcm_->samples; }
    /// Stable id for caches that must not keep the clip alive.
    std::uint64_t Id() const { return id_; }

    /// Name of a stock sound that content asks for instead of samples ({"$type": "AudioClip",
    /// "kit": "..."}). The engine only keeps the name; whoever owns the sounds fills the clip in.
    const std::string& Kit() const { return kit_; }
    void SetKit(const std::string& name) { kit_ = name; }
    /// Becomes `source`'s sound (name, format, id and samples, which are shared, not copied);
    /// keeps its own kit name.
    void ShareSound(const AudioClip& source);
    /// Frees the samples of this sound for every clip that shares it, for an output that keeps
    /// its own copy in the device's format and will not need them again.
    void ReleaseSamples() const;

private:
    std::string name_;
    std::string kit_;
    int sampleRate_ = 44100;
    int channels_ = 1;
    struct Pcm {
        std::vector<float> samples;
        std::int64_t frames = 0;
    };
    std::shared_ptr<Pcm> pcm_ = std::make_shared<Pcm>();
    std::uint64_t id_ = NextId();

    static std::uint64_t NextId();
};

} // namespace engine
