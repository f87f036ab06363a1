#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// Puts the Animator on its object (or the first below it) into a chosen state when it starts, for showcases and
/// props that only ever play one motion (a diver walking on the spot, a resting creature).
class AnimatorPreset : public engine::Component {
public:
    /// State to jump to; empty keeps the controller's default.
    std::string state;
    /// Written to the float parameter "Speed" when not negative.
    float speed = -1.0f;
    /// Written to the bool parameter "IsCatching".
    bool catching = false;
    /// Start offset into the state, in cycles.
    float normalizedTime = 0.0f;

    void Start() override;
};

} // namespace game
