/*
 * Connects the catch volume to the main bag. A completed catch arrives through OnCatchedFish, is
 * counted in the bag, and is then handed to the bag view for its jump. Changes in the bag's count
 * or capacity lead back to CheckMax, which switches the volume and the full marker. Taking fish
 * out runs the other way: the bag gives up a unit first, then a Fish object is found or spawned
 * for it.
 */
#include "src/player/catch/FisherManCatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/game/AquariumManager.h"
#include "src/game/GameManager.h"
#include "src/marine/Fish.h"
#include "src/player/FisherMan.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/FishBag.h"
#include "src/player/catch/FishCatcher.h"

void FisherManCatch::Awake() {
    fisherMan_.Reset(GetComponent<FisherMan>());
    if (!catcher) catcher.Reset(GetComponentInChildren<FishCatcher>(true));
    if (!maxObject)
        if (FisherMan* f = fisherMan_.Get()) maxObject = f->maxObject;
    if (FishCatcher* c = catcher.Get()) {
        // Subscribed before the volume is switched on, so no catch can complete unheard.
        catchSubscription_ = c->OnCatchedFish.Subscribe([this](Fish* fish) { CatchFish(fish); });
        c->Active(true);
    }
    ShowMax(false);
}

bool FisherManCatch::IsActiving() const {
    if (FisherMan* f = fisherMan_.Get()) return f->IsActiving() || activing_;
    return activing_;
}

void FisherManCatch::ShowMax(bool value) {
    if (engine::GameObject* m = maxObject.Get()) m->SetActive(value);
}

void FisherManCatch::SetMainBag(std::shared_ptr<BagData> bag) {
    // The old bag's subscriptions go before the new bag is stored, so that only the current bag
    // drives CheckMax.
    bagSubscriptions_.clear();
    mainBag = std::move(bag);
    if (!mainBag) return;
    bagSubscriptions_.push_back(mainBag->OnChangeGetCount.Subscribe([this](int) { CheckMax(); }));
    bagSubscriptions_.push_back(mainBag->OnChangeCapacity.Subscribe([this](int) { CheckMax(); }));
    CheckMax();
}

// Does nothing while the diver is out of play or has no bag, leaving the volume as it was.
void FisherManCatch::CheckMax() {
    if (!IsActiving() || !mainBag) return;
    const bool canGet = mainBag->CanGet();
    if (FishCatcher* c = catcher.Get()) c->Active(canGet);
    ShowMax(!canGet);
}

void FisherManCatch::Active(bool value) {
    // Set before CheckMax, which would otherwise return early for a diver whose FisherMan is not
    // active.
    activing_ = value;
    ShowMax(mainBag && !mainBag->CanGet());
    if (value) CheckMax();
}

void FisherManCatch::CatchFish(Fish* fish) {
    if (!fish || !mainBag) return;
    std::shared_ptr<MarinerBagData> entry = mainBag->Get(fish->DataPtr(), 1);
    FishBag* view = fishBag.Get();
    if (!view) {
        fish->Recyle();
        return;
    }
    // The jump ends later, when the bag or the view may be gone. The weak pointer and Ref let the
    // callback notice that, while the shared entry stays alive until then.
    std::weak_ptr<BagData> bag = mainBag;
    engine::Ref<FishBag> viewRef(view);
    view->CatchFish(fish, [bag, entry, viewRef] {
        auto b = bag.lock();
        if (!b || !entry) return;
        FishBag* v = viewRef.Get();
        b->OnCollect(*entry, v ? v->UICollectFishPosition() : nullptr);
    });
}

// Prefers the fish already shown in the bag view. If there is none of this kind, it spawns one at
// the view's fish point, or at the diver's position without a view or point. The result is null if
// the spawned creature is not a Fish.
Fish* FisherManCatch::FishOfKind(const std::shared_ptr<MarinerData>& data) {
    if (!data) return nullptr;
    FishBag* view = fishBag.Get();
    if (view) {
        view->Pop();
        if (Fish* f = view->GetFish(*data)) return f;
    }
    AquariumManager* am = AquariumManager::Ins();
    if (!am) return nullptr;
    engine::Transform* point = view ? view->GetFishPoint() : nullptr;
    const glm::vec3 at = point ? point->Position() : transform().Position();
    return dynamic_cast<Fish*>(am->SpawnFish(data, at));
}

Fish* FisherManCatch::PopFirstFish() {
    if (!mainBag) return nullptr;
    return FishOfKind(mainBag->PopFirst());
}

Fish* FisherManCatch::TryPopFish(const MarinerData& data) {
    if (!mainBag) return nullptr;
    // The entry is fetched before the pop, and holding it keeps its data readable even if the pop
    // empties that kind from the bag.
    std::shared_ptr<MarinerBagData> entry = mainBag->GetBagData(data.ID);
    if (!entry || !mainBag->TryPop(data, 1)) return nullptr;
    return FishOfKind(entry->Data.asset);
}

bool FisherManCatch::HasFish(const MarinerData& data) const { return mainBag && mainBag->Has(data); }

void FisherManCatch::SetBagCapacityLevel(int level) {
    if (!mainBag) return;
    // Level 3 gives 3 + 5 = 8, before any glass-tank bonus. Without a GameManager the bonus comes
    // from the default configs.
    int capacity = GetBagCapcityByLevel(level);
    if (isUsingGlassTank) {
        const GameManager* gm = GameManager::Ins();
        capacity += gm ? gm->Configs().GlassTankBonusCapacity : AquariumConfigs{}.GlassTankBonusCapacity;
    }
    mainBag->SetCapacity(capacity);
}
