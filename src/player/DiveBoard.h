#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/player/triggers/IPlayerEnterTrigger.h"

namespace engine {
class Animator;
}

/// A springboard: the player stepping on it dives, and the board bends under the jump.
class DiveBoard : public engine::Behaviour, public IPlayerEnterTrigger {
public:
    /// The board's own animation; its "Dive" trigger bends it.
    engine::Ref<engine::Animator> anim;
    engine::AssetRef<engine::AudioClip> diveSound;

    /// Nothing unless the player can dive now (on ground, not diving already).
    void OnPlayerEnter(Player& player) override;
};
