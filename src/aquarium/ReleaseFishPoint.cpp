/*
 * Throws carried fish back into the sea while the player stands at a point. Entering stamps the
 * time and turns the highlight on, staying throws at most one fish per call, and leaving turns the
 * highlight off. A thrown fish is popped from the player at once but joins its manager only when
 * its jump lands. Each throw also sets the saved flag that IsReleasedFish reads.
 */
#include "src/aquarium/ReleaseFishPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/core/Transformer.h"
#include "src/marine/Fish.h"
#include "src/marine/FishManager.h"
#include "src/marine/FishPool.h"
#include "src/player/Player.h"
#include "src/player/bag/BagData.h"
#include "src/ui/IHighlightAnimation.h"

using BrivoExtension::PreferenceStoreExtension;

bool ReleaseFishPoint::IsReleasedFish() {
    return PreferenceStoreExtension::GetBool(releasedKey, false);
}

bool ReleaseFishPoint::CanRelease(const MarinerData& data) const {
    for (const auto& m : fishManagers)
        if (const FishManager* manager = m.Get())
            if (const MarinerData* kept = manager->GetMarinerData(); kept && kept->ID == data.ID) return true;
    return false;
}

void ReleaseFishPoint::OnPlayerEnter(Player&) {
    timePlayerEnter = static_cast<float>(engine::Time::GameTime());
    if (auto* h = dynamic_cast<IHighlightAnimation*>(hightlighter.Get())) h->TurnOn(nullptr);
}

void ReleaseFishPoint::OnPlayerExit(Player&) {
    if (auto* h = dynamic_cast<IHighlightAnimation*>(hightlighter.Get())) h->TurnOff(nullptr);
}

void ReleaseFishPoint::OnPlayerStay(Player& player) {
    // Entering at 10.0 s means nothing is thrown before 10.5 s, so a quick walk across the point
    // costs no fish.
    if (engine::Time::GameTime() < timePlayerEnter + kEnterGrace) return;
    const auto& bag = player.MainBagData();
    if (!bag || bag->GetCount() <= 0) return;
    // Asked after the bag check, so an empty bag does not use up the interval; a bag with no
    // matching fish does.
    if (!releaseCaller.Call()) return;
    for (const auto& m : fishManagers) {
        FishManager* manager = m.Get();
        const MarinerData* data = manager ? manager->GetMarinerData() : nullptr;
        if (!data) continue;
        Fish* fish = player.TryPopFish(*data);
        if (!fish) continue;
        PreferenceStoreExtension::SetBool(releasedKey, true);
        // Only the height comes from the pool; x and z stay at the anchor, so the fish drops in at
        // the release point.
        const glm::vec3 anchor = releasePoint ? releasePoint->transform().Position() : transform().Position();
        const float y = manager->Pool() ? manager->Pool()->GetRandomPoint().y : anchor.y;
        const glm::vec3 target(anchor.x, y, anchor.z);
        engine::Ref<FishManager> managerRef(manager);
        engine::Ref<Fish> fishRef(fish);
        // Fish are pooled, so this one could be recycled and spawned again during the jump. The
        // generation tells that new life from the fish thrown here.
        const std::uint32_t generation = fish->gameObject().SpawnGeneration();
        auto land = [managerRef, fishRef, generation] {
            Fish* f = fishRef.Get();
            if (!f || f->gameObject().SpawnGeneration() != generation) return;
            if (FishManager* fm = managerRef.Get())
                fm->PushFish(f);
            else
                f->Recyle();
        };
        BrivoExtension::Common::Transformer* mover = fish->Transformer();
        // Without a working mover the fish is placed and landed at once, so it still reaches its
        // manager.
        if (mover && mover->IsActiveAndEnabled()) {
            mover->Jump(target, kJumpTime, kJumpForce, land);
        } else {
            fish->transform().SetPosition(target);
            land();
        }
        return;
    }
}
