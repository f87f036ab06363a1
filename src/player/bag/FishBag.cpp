#include "src/player/bag/FishBag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "src/core/Transformer.h"
#include "src/game/AquariumManager.h"
#include "src/marine/Fish.h"
#include "src/marine/FishPool.h"
#include "src/player/bag/BagData.h"

#include <algorithm>
#include <memory>

engine::Transform* FishBag::GetFishPoint() const {
    return getFishPoint ? &getFishPoint->transform() : nullptr;
}
engine::Transform* FishBag::UICollectFishPosition() const {
    return uiCollectFishPosition ? &uiCollectFishPosition->transform() : &transform();
}

void FishBag::CatchFish(Fish* fish, Finish finish) {
    if (!fish) {
        if (finish) finish();
        return;
    }
    engine::Ref<Fish> fishRef(fish);
    engine::Ref<FishBag> self(this);
    auto landed = std::make_shared<bool>(false);
    auto land = [self, fishRef, landed, finish] {
        if (*landed) return;
        *landed = true;
        if (FishBag* b = self.Get()) {
            b->Land(fishRef.Get(), finish);
            return;
        }
        if (Fish* f = fishRef.Get()) f->Recyle();
        if (finish) finish();
    };
    BrivoExtension::Common::Transformer* t = fish->Transformer();
    engine::Transform* target = GetFishPoint();
    if (!t || !target || !t->IsActiveAndEnabled()) {
        land();
        return;
    }
    t->Jump(*target, land);
    // The chase may never reach a diver that moves faster than it, or may lose its target (it
    // then stops silently). A delayed call outlives a hidden bag view, unlike a routine on it.
    engine::Tween::DelayedCall(kMaxFlightSeconds, [land, fishRef, landed] {
        if (*landed) return; // the fish may be in play again by now
        if (Fish* f = fishRef.Get())
            if (auto* tr = f->Transformer(); tr && tr->IsMoving()) {
                tr->SetEnabled(false); // stops the chase where it is
                tr->SetEnabled(true);
            }
        land();
    });
}

void FishBag::Land(Fish* fish, Finish finish) {
    if (fish) {
        // A view switched off meanwhile is re-made from the bag's counts when it comes back.
        if (needStoreFish && storePool && gameObject().ActiveInHierarchy())
            Store(fish);
        else
            fish->Recyle();
    }
    Bounce(std::move(finish));
}

void FishBag::Bounce(Finish finish) {
    ++bounces_;
    if (finish) finish();
}

void FishBag::Store(Fish* fish) {
    FishPool* p = storePool.Get();
    fish->SetPool(p, false);
    if (p) fish->transform().SetPosition(p->GetRandomPoint());
    fish->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    fish->transform().SetLocalScale(glm::vec3(0.7f));
    fish->Active(false);
    storedFishes.emplace_back(fish);
}

void FishBag::StoreFish(const BagData& bag) {
    AquariumManager* am = AquariumManager::Ins();
    if (!am || !storePool) return;
    for (const auto& entry : bag.ValueList())
        for (int i = 0; i < entry->Quantity; ++i) {
            auto* fish = dynamic_cast<Fish*>(am->SpawnFish(entry->Data.asset, storePool->GetRandomPoint()));
            if (fish) Store(fish);
        }
}

Fish* FishBag::GetFish(const MarinerData& data) {
    for (auto it = storedFishes.begin(); it != storedFishes.end(); ++it) {
        Fish* f = it->Get();
        if (f && f->Data() && f->Data()->ID == data.ID) {
            storedFishes.erase(it);
            return f;
        }
    }
    return nullptr;
}

void FishBag::ClearStoredFishes() {
    for (auto& r : storedFishes)
        if (Fish* f = r.Get()) f->Recyle();
    storedFishes.clear();
}

void FishBag::Pop() {
    Bounce({});
}
