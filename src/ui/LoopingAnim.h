#pragma once

#include "engine/core/Component.h"

/// An idle animation that runs until stopped; plays by itself when started if `autoPlay`.
class LoopingAnim : public engine::Behaviour {
public:
    bool autoPlay = true;

    virtual void Play() {}
    virtual void Stop() {}

    void Start() override {
        if (autoPlay) Play();
    }
    /// A disabled animation stops (leaving its target at rest) and plays again when re-enabled.
    void OnEnable() override {
        if (IsStarted() && autoPlay) Play();
    }
    void OnDisable() override { Stop(); }
};
