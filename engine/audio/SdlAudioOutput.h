#pragma once
#include "engine/audio/AudioOutput.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

/// Output on SDL2_mixer: one mixer channel per voice, the clip converted once to the device
/// format. Playback time is counted from the bytes the device has mixed for the channel.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int kChannels = 32;

    /// Opens the default device; when none opens, retries on the dummy driver (which keeps
    /// real time but sends the sound nowhere). Null when even that fails.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    bool Start(const VoiceStart& start) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    double Position(VoiceId voice) const override;
    std::string DeviceName() const override { return driver_; }

    /// Whether a clip's float samples are freed once converted to the device format (its length
    /// stays). Off by default, as tests and tools read samples back and may open an output
    /// again; a program with one output for its whole life turns it on.
    static void SetReleaseClipSamples(bool release) { releaseClipSamples_ = release; }

private:
    struct Converted {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        std::atomic<VoiceId> voice{0};
        std::atomic<std::uint64_t> bytesMixed{0};
        Mix_Chunk* offsetChunk = nullptr; // a view into a converted clip, for starts past 0
        std::uint64_t startByte = 0;
        std::uint64_t clipBytes = 0;
        bool loop = false;
        double heldPosition = -1.0; ///< while paused; the mixer may still mix a few bytes at a loop's wrap
    };

    SdlAudioOutput() = default;
    bool OpenDevice();
    Converted* Convert(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;
    double CountedPosition(int channel) const;
    static void OnChannelFinished(int channel);
    static void OnChannelMixed(int channel, void* stream, int len, void* self);

    std::string driver_;
    int rate_ = 0;
    int frameBytes_ = 0;
    std::unordered_map<std::uint64_t, Converted> converted_;
    std::array<Channel, kChannels> channels_;
    bool subsystemStarted_ = false;
    bool deviceOpen_ = false;
    static std::atomic<SdlAudioOutput*> active_;
    static bool releaseClipSamples_;
};

} // namespace engine
