/*
 * Builds clips around a shared sample buffer, so releasing the samples through one clip empties
 * them for the others sharing it.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 44100), channels_(channels > 0 ? channels : 1),
      pcm_(std::make_shared<Pcm>()) {
    // Counted before the move empties samples; 5 samples on 2 channels give 2 frames.
    pcm_->frames = static_cast<std::int64_t>(samples.size()) / channels_;
    pcm_->samples = std::move(samples);
}

std::int64_t AudioClip::Frames() const {
    return pcm_->frames;
}

void AudioClip::ReleaseSamples() const {
    // Swapping with an empty vector frees the memory, which clear() would not.
    std::vector<float>().swap(pcm_->samples);
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(Frames()) / sampleRate_);
}

void AudioClip::ShareSound(const AudioClip& source) {
    name_ = source.name_;
    sampleRate_ = source.sampleRate_;
    channels_ = source.channels_;
    pcm_ = source.pcm_;
    id_ = source.id_;
}

std::uint64_t AudioClip::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

} // namespace engine
