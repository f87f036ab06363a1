/*
 * Collects features queued during a frame and sets them up together from a world hook, sorted by
 * their position in the scene tree.
 */
#include "src/progress/LockedFeatureSetup.h"

#include "src/progress/LockedFeature.h"

#include <algorithm>

namespace {

/// Sibling indices from the root down: ordering by them is depth-first scene order.
std::vector<int> SceneOrderKey(const engine::GameObject& g) {
    // A root at index 2, its child at 0 and that child's child at 3 are collected as 3, 0, 2 and
    // reversed to 2, 0, 3. A parent's key is a prefix of its children's, so the parent sorts
    // first.
    std::vector<int> key;
    for (const engine::GameObject* o = &g; o; o = o->Parent())
        key.push_back(o->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

} // namespace

LockedFeatureSetup::LockedFeatureSetup(engine::World& world) {
    // Before the game-time tweens, so a set-up's animations start in the same frame.
    hook_ = world.AddHook(engine::Stage::AfterRoutines, -100, [this] { Flush(); });
}

LockedFeatureSetup& LockedFeatureSetup::Of(engine::World& world) {
    if (auto* s = world.GetSystem<LockedFeatureSetup>()) return *s;
    return world.AddSystem<LockedFeatureSetup>(world);
}

void LockedFeatureSetup::Queue(LockedFeature& feature) {
    pending_.emplace_back(&feature);
}

void LockedFeatureSetup::Flush() {
    if (pending_.empty()) return;
    struct Entry {
        std::vector<int> key;
        engine::Ref<LockedFeature> feature;
    };
    std::vector<Entry> batch;
    batch.reserve(pending_.size());
    for (auto& f : pending_)
        if (f) batch.push_back({SceneOrderKey(f->gameObject()), f});
    // Emptied before any set-up runs, so a feature queued by a set-up waits for the next flush.
    pending_.clear();
    std::stable_sort(batch.begin(), batch.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // Tested again here, since an earlier set-up in the batch may have destroyed a later feature.
    for (auto& e : batch)
        if (LockedFeature* f = e.feature.Get()) f->SetUpUnlockState();
}
