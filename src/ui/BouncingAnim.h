#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

/// A squash-and-stretch bounce that dies down, then a rest; looping it runs on real time,
/// a single bounce on game time. Starts by itself the first time the object is enabled.
class BouncingAnim : public engine::Behaviour {
public:
    bool autoPlay = true;
    bool Loop = true;
    float originalScale = 1.0f;
    float delayTimePerLoop = 2.0f;
    float softScale = 1.5f;
    int numberOfBounc = 4;
    float startBouncPower = 0.5f;
    float firstBouncTime = 0.2f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { running_.Kill(); }

    void Play();
    /// Kills the bounce and leaves the object at `originalScale`.
    void Stop();
    /// Back to the defaults, as if never played.
    void AutoSetUp();
    bool IsPlaying() const { return running_.IsActive(); }

private:
    engine::Sequence running_;
    bool played = false;
    /// Was looping when disabled: the loop picks up again on the next enable.
    bool resume_ = false;
};
