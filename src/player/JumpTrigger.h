#pragma once

#include "engine/core/Component.h"
#include "src/player/triggers/IPlayerExitTrigger.h"

/// An area whose edge the player dives off when leaving it (a ledge). The exit comes straight
/// from the player's trigger dispatcher: a delayed exit would find the player already falling.
class JumpTrigger : public engine::Behaviour, public IPlayerExitTrigger {
public:
    void OnPlayerExit(Player& player) override;
};
