#include "src/data/LockedFeatureData.h"

#include "engine/core/Log.h"
#include "src/core/PreferenceStoreExtension.h"

#include <algorithm>

using BrivoExtension::PreferenceStoreExtension;

bool LockedFeatureData::IsOwned() const { return PreferenceStoreExtension::GetBool(OWNED_KEY(), defaultOwned); }

void LockedFeatureData::SetIsOwned(bool owned) {
    PreferenceStoreExtension::SetBool(OWNED_KEY(), owned);
    OnChangeOwnedState(*this);
}

bool LockedFeatureData::IsUnlocked() const { return PreferenceStoreExtension::GetBool(UNLOCK_KEY(), defaultUnlocked); }

void LockedFeatureData::SetIsUnlocked(bool unlocked) { PreferenceStoreExtension::SetBool(UNLOCK_KEY(), unlocked); }

void LockedFeatureData::Unlock() {
    SetIsUnlocked(true);
    OnUnlocked(*this);
}

void LockedFeatureData::Own() {
    // Content may chain records into a loop; each record is owned once per call chain.
    static std::vector<const LockedFeatureData*> owning;
    if (std::find(owning.begin(), owning.end(), this) != owning.end()) return;
    owning.push_back(this);
    for (auto& next : NextFeatureUnlock) {
        if (!next) continue;
        engine::Log::Info("unlock by own: " + next->Name);
        next->Unlock();
    }
    for (auto& next : NextFeatureOwn) {
        if (!next) continue;
        next->Unlock();
        next->Own();
    }
    owning.pop_back();
    SetIsOwned(true);
}
