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
};
