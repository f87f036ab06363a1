#pragma once
#include "engine/audio/AudioOutput.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Output for headless runs and tests: plays nothing, keeps time by the frames it is
/// advanced, and records every start and every mixer parameter set.
class NullAudioOutput : public AudioOutput {
public:
    struct Played {
        VoiceId voice;
        std::string clip;
        std::string group;
        bool loop;
        float gain;
    };
    struct Parameter {
        std::string name;
        float decibels;
    };

    bool Start(const VoiceStart& start) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    double Position(VoiceId voice) const override;
    void Advance(double seconds) override;
    void ParameterSet(const std::string& name, float decibels) override { parameters_.push_back({name, decibels}); }
    std::string DeviceName() const override { return "null"; }

    /// Every start, in order.
    const std::vector<Played>& Plays() const { return plays_; }
    /// Every mixer parameter set, in order.
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    /// Current linear gain of a sounding voice, or 0 when it is not sounding.
    float Gain(VoiceId voice) const;
    bool IsSounding(VoiceId voice) const;
    /// Names of the clips sounding now (not paused), in start order.
    std::vector<std::string> Sounding() const;
    void ClearRecords();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool paused = false;
        float gain = 1.0f;
        double position = 0.0;
        std::uint64_t order = 0;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<Played> plays_;
    std::vector<Parameter> parameters_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace engine
