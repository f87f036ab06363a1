#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

/// A world whose mixer plays on the null output, and short clips of known length.
class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        auto out = std::make_unique<NullAudioOutput>();
        output = out.get();
        mixer = &w->AddSystem<AudioMixer>(w.world(), std::move(out));
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        const int rate = 1000;
        return std::make_shared<AudioClip>(name, rate, 1,
                                           std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.1f));
    }

    AudioSource& Source(const std::string& group, std::shared_ptr<AudioClip> clip, float volume = 1.0f) {
        auto* s = w->CreateObject("Source " + group)->AddComponent<AudioSource>();
        s->outputGroup = group;
        s->SetClip(std::move(clip));
        s->SetVolume(volume);
        return *s;
    }

    /// The gain the output holds for the most recent start of `clip`.
    float GainOf(const std::string& clip) const {
        for (auto it = output->Plays().rbegin(); it != output->Plays().rend(); ++it)
            if (it->clip == clip) return output->Gain(it->voice);
        return -1.0f;
    }

    TestWorld w;
    NullAudioOutput* output = nullptr;
    AudioMixer* mixer = nullptr;
};

} // namespace engine::test
