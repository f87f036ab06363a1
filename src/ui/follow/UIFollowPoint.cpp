/*
 * Gives a world object its own follower, created on first request. BaseFollower returns the
 * current one or spawns another from the prefab, which is either set in content or loaded from the
 * default template. Enabling and disabling the object only shows and hides the follower, while
 * DestroyFollower hands it back through Recyle.
 */
#include "src/ui/follow/UIFollowPoint.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/ui/follow/TransformFollowerManager.h"
#include "src/ui/follow/TransformFollowerUI.h"

TransformFollowerUI* BaseFollowPoint::Prefab() {
    if (followerPrefab) return followerPrefab.Get();
    const std::string path = DefaultTemplate();
    // No default template means this point has no follower, which is not logged as an error.
    if (path.empty()) return nullptr;
    std::string error;
    engine::GameObject* root = engine::AssetStore::Instance().LoadTemplate(path, &error);
    if (!root) {
        engine::Log::Errorf("{}: no follower template '{}': {}", gameObject().Path(), path, error);
        return nullptr;
    }
    // The component is remembered, so later calls skip the load. A template whose root lacks the
    // component gives null.
    followerPrefab.Reset(root->GetComponent<TransformFollowerUI>());
    return followerPrefab.Get();
}

TransformFollowerUI* BaseFollowPoint::SpawnedBase() const {
    TransformFollowerUI* f = spawnedFollower.Get();
    // A follower taken back by its pool (or by a scene change) is no longer ours.
    return f && f->IsAvailable() ? f : nullptr;
}

TransformFollowerUI* BaseFollowPoint::BaseFollower() {
    if (TransformFollowerUI* f = SpawnedBase()) return f;
    if (TransformFollowerUI* old = spawnedFollower.Get(); old && !old->IsDestroying())
        GetWorld().Destroy(&old->gameObject());
    spawnedFollower.Reset();
    TransformFollowerUI* prefab = Prefab();
    if (!prefab) return nullptr;
    // Ensure runs before the spawn because a follower adds itself only to a manager that already
    // exists.
    TransformFollowerUI* f = TransformFollowerManager::Ensure(GetWorld()).SpawnControlPositionUI(prefab, gameObject());
    spawnedFollower.Reset(f);
    // The follower may be requested while this object is inactive, after OnDisable has had its
    // chance to hide it, so the flag is set here too.
    if (f) f->SetHiddenByAnchor(!gameObject().ActiveInHierarchy());
    return f;
}

void BaseFollowPoint::DestroyFollower() {
    TransformFollowerUI* f = SpawnedBase();
    // The reference is dropped before recycling, so this point no longer holds the follower while
    // Recyle runs.
    spawnedFollower.Reset();
    if (f) f->Recyle();
}

void BaseFollowPoint::OnEnable() {
    if (TransformFollowerUI* f = SpawnedBase()) f->SetHiddenByAnchor(false);
}

void BaseFollowPoint::OnDisable() {
    if (TransformFollowerUI* f = SpawnedBase()) f->SetHiddenByAnchor(true);
}

void BaseFollowPoint::OnDestroy() {
    TransformFollowerUI* f = spawnedFollower.Get();
    spawnedFollower.Reset();
    // A follower already on its way out, for example with the same scene, is not destroyed a
    // second time.
    if (f && !f->IsDestroying()) GetWorld().Destroy(&f->gameObject());
}
