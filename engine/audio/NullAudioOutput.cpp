/*
 * Simulates voices without a device: each started voice is a map entry whose position moves on in
 * Advance. An entry leaves the map on Stop or when a one-shot reaches its end, and just the latter
 * is reported as finished. Calls for a voice that is not in the map do nothing or read as 0.
 */
#include "engine/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool NullAudioOutput::Start(const VoiceStart& start) {
    if (!start.clip) return false;
    Voice v;
    v.clip = start.clip;
    v.loop = start.loop;
    v.gain = start.gain;
    // An offset past the end is pulled back to it, so a one-shot then finishes at its next
    // unpaused Advance.
    v.position = std::clamp(start.offset, 0.0, static_cast<double>(start.clip->Length()));
    v.order = nextOrder_++;
    voices_[start.voice] = std::move(v);
    plays_.push_back({start.voice, start.clip->Name(), start.group, start.loop, start.gain});
    return true;
}

void NullAudioOutput::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void NullAudioOutput::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void NullAudioOutput::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioOutput::SetGain(VoiceId voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

double NullAudioOutput::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void NullAudioOutput::Advance(double seconds) {
    std::vector<VoiceId> ended;
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        double length = v.clip->Length();
        v.position += seconds;
        if (v.loop) {
            // The overshoot is kept: in a 2 s loop, 1.9 plus 0.3 wraps to 0.2. A zero length would
            // make fmod return NaN.
            v.position = length > 0.0 ? std::fmod(v.position, length) : 0.0;
        } else if (v.position >= length) {
            v.position = length;
            ended.push_back(id);
        }
    }
    // Map order is arbitrary, so reports are put in start order. The comparison reads voices_, so
    // it must run before the erasing below.
    std::sort(ended.begin(), ended.end(),
              [this](VoiceId a, VoiceId b) { return voices_.at(a).order < voices_.at(b).order; });
    for (VoiceId id : ended) {
        // Erased first, so the handler already sees the voice as silent.
        voices_.erase(id);
        ReportFinished(id);
    }
}

float NullAudioOutput::Gain(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() || it->second.paused ? 0.0f : it->second.gain;
}

bool NullAudioOutput::IsSounding(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

std::vector<std::string> NullAudioOutput::Sounding() const {
    std::vector<std::pair<std::uint64_t, std::string>> list;
    for (auto& [id, v] : voices_)
        if (!v.paused) list.emplace_back(v.order, v.clip->Name());
    std::sort(list.begin(), list.end());
    std::vector<std::string> names;
    for (auto& [o, n] : list)
        names.push_back(n);
    return names;
}

void NullAudioOutput::ClearRecords() {
    // nextOrder_ is left alone, so later starts still sort after voices that keep sounding.
    plays_.clear();
    parameters_.clear();
}

} // namespace engine
