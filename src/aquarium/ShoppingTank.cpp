/*
 * Collects a buyer's fish, adds up their prices and hands them back to their pool. GetFish lists a
 * fish before its jump starts, so the total already counts fish in flight. The tank bounces when a
 * fish lands.
 */
#include "src/aquarium/ShoppingTank.h"

#include "engine/core/GameObject.h"
#include "src/core/Transformer.h"
#include "src/data/MarinerData.h"
#include "src/marine/Fish.h"

#include <algorithm>

void ShoppingTank::GetFish(Fish* fish) {
    if (!fish) return;
    fishes.emplace_back(fish);
    fish->Active(false);
    // Parented first, because the jump target and the position below are local to the tank.
    fish->transform().SetParent(&transform(), true);
    BrivoExtension::Common::Transformer* motion = fish->Transformer();
    if (!motion) {
        fish->transform().SetLocalPosition(glm::vec3(0.0f));
        fish->transform().SetLocalScale(glm::vec3(kFishScale));
        PlayTankAnim();
        return;
    }
    // The tank may be gone before the jump ends, so the callback checks a Ref instead of using
    // this.
    engine::Ref<ShoppingTank> self(this);
    motion->LocalJump(glm::vec3(0.0f), kJumpTime, kJumpForce, [self] {
        if (ShoppingTank* t = self.Get()) t->PlayTankAnim();
    });
    motion->Scale(kFishScale, kJumpTime);
}

void ShoppingTank::PlayTankAnim() {
    engine::GameObject* anim = tankAnim ? tankAnim.Get() : &gameObject();
    if (auto* t = anim->GetComponent<BrivoExtension::Common::Transformer>()) t->ImpressScale();
}

int ShoppingTank::GetTotalValue() const {
    long long sum = 0;
    for (const engine::Ref<Fish>& f : fishes)
        if (Fish* fish = f.Get())
            if (MarinerData* d = fish->Data()) sum += d->Price > 0 ? d->Price : 0;
    // Summed as long long and capped so the cast fits an int: two fish at 600,000,000 give
    // 1,000,000,000.
    return static_cast<int>(std::min<long long>(sum, 1'000'000'000));
}

void ShoppingTank::Clear() {
    std::vector<engine::Ref<Fish>> held;
    // The list is emptied before any fish is recycled, so code run by Recyle sees an empty tank.
    held.swap(fishes);
    for (const engine::Ref<Fish>& f : held)
        if (Fish* fish = f.Get(); fish && fish->IsAvailable()) {
            // Pooled fish come back to tanks and the sea: full size again.
            if (BrivoExtension::Common::Transformer* m = fish->Transformer()) m->ResetGraphicScale();
            fish->Recyle();
        }
}
