/*
 * Moves fish between two lists: trigger contact puts a fish in range, and Update starts at most
 * one catch per frame by moving a random eligible fish to the running list. The fish then calls
 * back through CatchFish when its time is up, or CancelCatch when the catch ended otherwise. The
 * start times kept here only drive the ring; they do not decide when a catch completes.
 */
#include "src/player/catch/FishCatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "src/audio/AudioManager.h"
#include "src/marine/Fish.h"
#include "src/player/catch/CatchGraphic.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<engine::Ref<Fish>>& list, const Fish* fish) {
    return std::any_of(list.begin(), list.end(), [fish](const engine::Ref<Fish>& r) { return r.Get() == fish; });
}

} // namespace

bool FishCatcher::RemoveFrom(std::vector<engine::Ref<Fish>>& list, Fish* fish) {
    auto it = std::find_if(list.begin(), list.end(), [fish](const engine::Ref<Fish>& r) { return r.Get() == fish; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void FishCatcher::HideWhenIdle() {
    if (catchingFishes.empty())
        if (CatchGraphic* g = graphic.Get()) g->Hide();
}

void FishCatcher::OnTriggerEnter(engine::Collider& other) {
    Fish* fish = other.GetComponent<Fish>();
    if (!fish || !fish->IsActiving()) return;
    // A fish sits in one list at most, so a repeated enter event must not add it again.
    if (Contains(inRangeFishes, fish) || Contains(catchingFishes, fish)) return;
    inRangeFishes.emplace_back(fish);
}

void FishCatcher::OnTriggerExit(engine::Collider& other) {
    Fish* fish = other.GetComponent<Fish>();
    if (!fish) return;
    // Leaving the volume ends a running catch, and the fish does not return to the in-range list
    // because it is no longer inside.
    if (RemoveFrom(catchingFishes, fish)) {
        fish->StopCatch();
        HideWhenIdle();
        return;
    }
    RemoveFrom(inRangeFishes, fish);
}

void FishCatcher::Update() {
    // Fish destroyed while listed leave quietly.
    std::erase_if(inRangeFishes, [](const engine::Ref<Fish>& r) { return !r; });
    if (std::erase_if(catchingFishes, [](const engine::Ref<Fish>& r) { return !r; }) > 0) HideWhenIdle();

    ShowProgress();
    if (!isActiving) return;
    // With capacity 1, a second fish in range waits until the running catch leaves the list.
    if (!isUnlimited && int(catchingFishes.size()) >= capacity) return;
    std::vector<Fish*>& catchable = catchable_;
    catchable.clear();
    for (const auto& r : inRangeFishes) {
        // No null check is needed: dead references were erased from the list at the top of this
        // Update.
        Fish* f = r.Get();
        // Another diver's catch or a capture may own this fish already.
        if (!f->IsActiving() || !f->IsFree() || f->IsBeingCatched()) continue;
        if (const MarinerData* d = f->Data(); d && d->CanCatch()) catchable.push_back(f);
    }
    if (catchable.empty()) return;
    if (CatchGraphic* g = graphic.Get()) g->Show();
    Fish* chosen = catchable[engine::Random::Range(0, int(catchable.size()))];
    RemoveFrom(inRangeFishes, chosen);
    catchingFishes.emplace_back(chosen);
    chosen->StartCatch(this, this, reduceTimeCatch);
    // Passes the same reduction as StartCatch, so the ring is timed with the shortened length.
    catchTimes_[chosen] = {engine::Time::GameTime(), chosen->CatchDuration(reduceTimeCatch)};
}

void FishCatcher::ShowProgress() {
    // The catch furthest along fills the ring; times of catches that ended are dropped.
    float best = 0.0f;
    const double now = engine::Time::GameTime();
    // Keys are only compared by address, so an entry whose fish has been destroyed can still be
    // dropped here.
    std::erase_if(catchTimes_, [this](const auto& entry) { return !Contains(catchingFishes, entry.first); });
    for (const auto& [fish, time] : catchTimes_) {
        // A catch begun at 10.0 lasting 2.0 seconds gives 0.5 at time 11.0. A zero length counts
        // as full, which avoids dividing by zero.
        const float share = time.second > 0.0f ? float((now - time.first) / double(time.second)) : 1.0f;
        best = std::max(best, share);
    }
    CatchGraphic* g = graphic.Get();
    if (g && !g->IsPopping()) g->SetProgress(best);
}

void FishCatcher::CatchFish(Fish* fish) {
    // Only a catch this volume is running counts; anything else would count a fish twice.
    if (!fish || !RemoveFrom(catchingFishes, fish)) return;
    if (auto* audio = BrivoExtension::Common::Audio::AudioManager::Ins()) audio->PlaySFX(catchSound.asset);
    catchTimes_.erase(fish);
    if (CatchGraphic* g = graphic.Get()) g->Pop();
    HideWhenIdle();
    fish->BeCatched();
    // Listeners run last because one may recycle the fish at once, as FisherManCatch does when it
    // has no bag view.
    OnCatchedFish(fish);
}

void FishCatcher::CancelCatch(Fish* fish) {
    if (RemoveFrom(catchingFishes, fish)) HideWhenIdle();
}

void FishCatcher::Active(bool value) {
    isActiving = value;
    if (value) return;
    for (auto& r : catchingFishes)
        if (Fish* f = r.Get()) {
            f->StopCatch();
            // The fish is still inside the trigger and will send no new enter event, so it must be
            // listed again to be catchable after reactivation.
            inRangeFishes.push_back(r);
        }
    catchingFishes.clear();
    if (CatchGraphic* g = graphic.Get()) g->Hide();
}
