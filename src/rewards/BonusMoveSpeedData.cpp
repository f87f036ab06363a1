/*
 * Adds the boost's speed to the current player's mover and later takes it off that same mover,
 * remembered in between, so a repeated start on it adds nothing.
 */
#include "src/rewards/BonusMoveSpeedData.h"

#include "src/player/Player.h"
#include "src/player/PlayerMover.h"

#include <algorithm>

void BonusMoveSpeedData::OnStartBonus() {
    Player* player = Player::Current();
    PlayerMover* mover = player ? player->Mover() : nullptr;
    if (!mover || appliedTo_.Get() == mover) return;
    mover->UpdateBonusSpeed(bonusValue);
    appliedTo_.Reset(mover);
}

void BonusMoveSpeedData::OnFinishBonus() {
    PlayerMover* mover = appliedTo_.Get();
    appliedTo_.Reset();
    // Never below what this boost added.
    if (mover) mover->UpdateBonusSpeed(-std::min(bonusValue, mover->bonusSpeed));
}
