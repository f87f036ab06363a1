#include "src/data/LockedFeatureData.h"

#include "engine/core/Log.h"
#include "src/core/PreferenceStoreExtension.h"

using BrivoExtension::PreferenceStoreExtension;

bool LockedFeatureData::IsOwned() const {
    return PreferenceStoreExtension::GetBool(OWNED_KEY(), defaultOwned);
}

void LockedFeatureData::SetIsOwned(bool owned) {
    PreferenceStoreExtension::SetBool(OWNED_KEY(), owned);
    OnChangeOwnedState(*this);
}

bool LockedFeatureData::IsUnlocked() const {
    return PreferenceStoreExtension::GetBool(UNLOCK_KEY(), defaultUnlocked);
}

void LockedFeatureData::SetIsUnlocked(bool unlocked) {
    PreferenceStoreExtension::SetBool(UNLOCK_KEY(), unlocked);
}

void LockedFeatureData::Unlock() {
    SetIsUnlocked(true);
    OnUnlocked(*this);
}

void LockedFeatureData::Own() {
    // Saved as owned before anything else, so a loop in the data comes back to an owned record
    // and stops there; the event waits until the whole chain is done.
    PreferenceStoreExtension::SetBool(OWNED_KEY(), true);
    for (auto& next : NextFeatureUnlock) {
        if (!next) continue;
        engine::Log::Info("unlock by own: " + next->Name);
        next->Unlock();
    }
    for (auto& next : NextFeatureOwn) {
        if (!next) continue;
        next->Unlock();
        if (!next->IsOwned()) next->Own();
    }
    OnChangeOwnedState(*this);
}
