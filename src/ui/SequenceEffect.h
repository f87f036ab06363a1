#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

/// A UI effect that runs as one tween sequence: disabled, it rests in its place (`StopEffect`);
/// enabled again, it picks up where a running one was (`PlayEffect`).
class SequenceEffect : public engine::Behaviour {
public:
    void OnEnable() override {
        if (resume_) PlayEffect();
        resume_ = false;
    }
    void OnDisable() override {
        resume_ = IsPlaying();
        StopEffect();
    }
    void OnDestroy() override { running_.Kill(); }

    virtual void PlayEffect() = 0;
    virtual void StopEffect() = 0;
    bool IsPlaying() const { return running_.IsActive(); }

protected:
    engine::Sequence running_;

private:
    bool resume_ = false;
};
