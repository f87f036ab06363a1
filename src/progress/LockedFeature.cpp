#include "src/progress/LockedFeature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/GameAnalytics.h"
#include "src/progress/ISingleAnimation.h"
#include "src/progress/LockedFeatureSetup.h"

using BrivoExtension::PreferenceStoreExtension;

std::string LockedFeature::UnlockKey() {
    return kUnlockKeyPrefix + UniqueID();
}

bool LockedFeature::HasSavedState() {
    const DataIdentifier* id = Identifier();
    if (id && !id->UniqueID.empty()) return true;
    if (!warnedNoId_) {
        warnedNoId_ = true;
        engine::Log::Errorf("{} has no UniqueID; its unlock is kept for this session only", gameObject().Path());
    }
    return false;
}

bool LockedFeature::IsUnlocked() {
    // Without an id the key would be shared by every such feature: one unlock would open them all.
    if (!HasSavedState()) return sessionUnlocked_.value_or(defaultUnlocked);
    return PreferenceStoreExtension::GetBool(UnlockKey(), defaultUnlocked);
}

void LockedFeature::SetIsUnlocked(bool unlocked) {
    if (!HasSavedState()) {
        sessionUnlocked_ = unlocked;
        return;
    }
    PreferenceStoreExtension::SetBool(UnlockKey(), unlocked);
}

void LockedFeature::Show(bool withAnim) {
    // Active first: an animation on a switched-off object would not run.
    gameObject().SetActive(true);
    if (withAnim && openAnim)
        if (auto* anim = openAnim->GetComponent<ISingleAnimation>()) anim->Play(nullptr);
}

void LockedFeature::Hide() {
    gameObject().SetActive(false);
}

void LockedFeature::TryUnlock() {
    if (!IsUnlocked()) Unlock();
}

void LockedFeature::Unlock() {
    // Once unlocked there is nothing more to do: a second event, animation, set-up or level-up
    // would be wrong, and a tree that lists a feature twice (or loops) ends here.
    if (unlocking_ || IsUnlocked()) return;
    unlocking_ = true;
    GameAnalytics::LogEvent("unlock_feature" + gameObject().Name());
    SetIsUnlocked(true);
    Show(true);
    setUp_ = false; // the locked-state set-up, if any, no longer holds
    SetUpUnlockState();
    for (auto& feature : unlockFeatures)
        if (feature) feature->Unlock();
    unlocking_ = false;
    OnUnlock();
    OnUnlocked();
}

void LockedFeature::SetUpUnlockState() {
    if (setUp_) return;
    setUp_ = true;
    SetUpState();
    OnSetUnlockState();
}

void LockedFeature::SetUpState() {
    for (auto& feature : unlockFeatures)
        if (feature) feature->SetUpUnlockState();
}

void LockedFeature::Start() {
    // A parent may already have set this one up (and shown it) before it first started.
    if (setUp_) return;
    if (IsUnlocked()) {
        Show(false);
        LockedFeatureSetup::Of(GetWorld()).Queue(*this);
    } else {
        Hide();
    }
}

void LockedFeature::FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const {
    for (auto& f : unlockFeatures)
        if (f) out.push_back(f.Get());
}
