/*
 * Starts the player's dive as it leaves the area; Dive itself refuses when the player is not
 * standing on ground.
 */
#include "src/player/JumpTrigger.h"

#include "src/player/Player.h"

void JumpTrigger::OnPlayerExit(Player& player) {
    if (IsActiveAndEnabled()) player.Dive();
}
