#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

using VoiceId = std::uint32_t;

/// What the mixer asks a device to start.
struct VoiceStart {
    VoiceId voice = 0;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float gain = 1.0f;   ///< linear, source volume times every group above it
    std::string group;   ///< mixer group name, for outputs that record routing
    double offset = 0.0; ///< seconds into the clip
};

/// A sound device the mixer drives. Voices are numbered by the mixer; a device may drop
/// a voice when it runs out of channels (Start returns false).
class AudioOutput {
public:
    /// Called when a voice that was not looping plays to its end. May run on any thread
    /// (the device's audio thread): the mixer moves it to the main thread.
    using FinishedHandler = std::function<void(VoiceId)>;

    virtual ~AudioOutput() = default;

    virtual bool Start(const VoiceStart& start) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    /// Silences the voice without reporting it finished.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    /// Seconds into the clip of a started voice.
    virtual double Position(VoiceId voice) const = 0;
    /// Moves a device without its own clock on by a frame; real devices ignore it.
    virtual void Advance(double seconds) {}
    /// Told of every mixer parameter set (recorded by the null output).
    virtual void ParameterSet(const std::string& name, float decibels) {}
    /// Device name for the log ("null", "pulseaudio", "dummy"...).
    virtual std::string DeviceName() const = 0;

    void SetFinishedHandler(FinishedHandler handler) { finished_ = std::move(handler); }

protected:
    void ReportFinished(VoiceId voice) const {
        if (finished_) finished_(voice);
    }

private:
    FinishedHandler finished_;
};

} // namespace engine
