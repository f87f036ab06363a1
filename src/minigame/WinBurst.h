#pragma once

#include "engine/core/Component.h"

/// A celebration on a screen: its child pictures burst out from the middle, spin and fade.
class WinBurst : public engine::Behaviour {
public:
    /// How far the pictures fly, in canvas units.
    float distance = 260.0f;
    float duration = 0.9f;

    void Play();

    void Awake() override;
};
