/*
 * Asks the player to dive first, and only when that succeeds triggers the board's animation and
 * plays its sound.
 */
#include "src/player/DiveBoard.h"

#include "engine/anim/Animator.h"
#include "src/audio/AudioManager.h"
#include "src/player/Player.h"

void DiveBoard::OnPlayerEnter(Player& player) {
    if (!IsActiveAndEnabled() || !player.Dive()) return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Dive");
    if (auto* audio = BrivoExtension::Common::Audio::AudioManager::Ins()) audio->PlaySFX(diveSound.asset);
}
