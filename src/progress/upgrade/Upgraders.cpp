/*
 * Passes the record's level on to the target components, skipping references that are empty, so
 * the base class can apply a level at start and at each level-up without knowing the target.
 */
#include "src/progress/upgrade/Upgraders.h"

#include "src/npc/BotMover.h"
#include "src/player/FisherMan.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/SwimSet.h"

void PlayerSpeedUpgrader::SetUpgradeLevel(int level) {
    if (PlayerMover* m = mover.Get()) m->SetUpgradeLevel(level);
}

void BagCapacityUpgrader::SetUpgradeLevel(int level) {
    if (FisherMan* f = target.Get()) f->SetBagCapacityLevel(level);
}

void DiveStyleUpgrader::SetUpgradeLevel(int level) {
    if (FishermanAnimator* a = characterAnimationController.Get()) a->SetDiveStyleLevel(level);
    if (SwimSet* s = swimSet.Get()) s->SetUpgradeLevel(level);
}

void DiveStyleUpgrader::OnUpgrade() {
    // TimeWait also sets the length of the show, so the animation is given the same time.
    if (SwimSet* s = swimSet.Get()) s->PlayUpgradeAnimation(TimeWait());
}

void BotSpeedUpgrader::SetUpgradeLevel(int level) {
    if (BotMover* m = mover.Get()) m->SetUpgradeLevel(level);
    // These bots get the level in addition to mover, not instead of it.
    for (auto& ref : movers)
        if (BotMover* m = ref.Get()) m->SetUpgradeLevel(level);
}
