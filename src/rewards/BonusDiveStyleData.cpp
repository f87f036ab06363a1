/*
 * Switches the dive style bonus on the current player's animator on when the boost starts or
 * resumes and off when it finishes; without a player or animator nothing happens.
 */
#include "src/rewards/BonusDiveStyleData.h"

#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"

namespace {
void SetMaxDiveStyle(bool isOn) {
    Player* player = Player::Current();
    if (FishermanAnimator* animator = player ? player->AnimationController() : nullptr)
        animator->SetMaxDiveStyleBonus(isOn);
}
} // namespace

void BonusDiveStyleData::OnStartBonus() {
    SetMaxDiveStyle(true);
}

void BonusDiveStyleData::OnFinishBonus() {
    SetMaxDiveStyle(false);
}
