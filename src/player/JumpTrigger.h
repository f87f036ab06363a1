#pragma once

#include "engine/core/Component.h"

/// An area whose edge the player dives off when leaving it (a ledge).
class JumpTrigger : public engine::Behaviour {
public:
    void OnTriggerExit(engine::Collider& other) override;
};
