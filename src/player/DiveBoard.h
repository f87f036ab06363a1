#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>

namespace engine {
class Animator;
}

/// A springboard: the player stepping on it dives.
class DiveBoard : public engine::Behaviour {
public:
    /// The board's own animation; its "Dive" trigger bends it.
    engine::Ref<engine::Animator> anim;
    std::string diveSound;

    void OnTriggerEnter(engine::Collider& other) override;
};
