/*
 * Shows or hides a diver's swim gear as one unit and holds it visible during an upgrade. While
 * isUpgrading is set, Active ignores requests, and a timed routine later lifts the hold and hides
 * the set.
 */
#include "src/player/SwimSet.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routine/Routine.h"
#include "src/player/FishermanAnimator.h"
#include "src/player/Player.h"
#include <algorithm>

namespace {

engine::Routine EndUpgrade(engine::Ref<SwimSet> self, float timeWait) {
    co_await engine::Wait::RealSeconds(timeWait);
    SwimSet* set = self.Get();
    if (!set) co_return;
    // Cleared first, because Active returns early while the flag is set and the gear would stay
    // shown.
    set->isUpgrading = false;
    set->Active(false);
}

} // namespace

void SwimSet::ShowFins(int level, bool show) {
    if (level < 0 || level >= int(finSets.size())) return;
    for (auto& fin : finSets[std::size_t(level)].fins)
        if (engine::GameObject* g = fin.Get()) g->SetActive(show);
}

void SwimSet::Apply(bool show) {
    ShowFins(currentLevel, show);
    if (engine::TrailRenderer* t = trail.Get()) t->emitting = show;
    if (engine::GameObject* m = divingMask.Get()) m->SetActive(show);
    if (engine::GameObject* w = waveParticle.Get()) w->SetActive(show);
}

void SwimSet::Active(bool isActive) {
    if (isUpgrading) return;
    isActiving = isActive;
    Apply(isActive);
}

void SwimSet::SetUpgradeLevel(int level) {
    for (int i = 0; i < int(finSets.size()); ++i)
        ShowFins(i, false);
    // With three sets, level 7 becomes 2; with none the level is 0 and ShowFins ignores it.
    currentLevel = std::clamp(level, 0, std::max(0, int(finSets.size()) - 1));
    if (isActiving) ShowFins(currentLevel, true);
}

void SwimSet::PlayUpgradeAnimation(float timeWait) {
    Active(true);
    isUpgrading = true;
    if (Player* p = owner.Get())
        if (FishermanAnimator* a = p->AnimationController()) a->PlayUpgradeFinAnim();
    // If the routine cannot start, nothing else would clear the flag and Active would stay
    // blocked.
    if (!StartRoutine(EndUpgrade(engine::Ref<SwimSet>(this), timeWait)).Valid()) isUpgrading = false;
}
