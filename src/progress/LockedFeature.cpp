#include "src/progress/LockedFeature.h"

#include "engine/core/GameObject.h"
#include "src/core/PreferenceStoreExtension.h"
#include "src/data/GameAnalytics.h"
#include "src/progress/ISingleAnimation.h"
#include "src/progress/LockedFeatureSetup.h"

using BrivoExtension::PreferenceStoreExtension;

std::string LockedFeature::UnlockKey() { return kUnlockKeyPrefix + UniqueID(); }

bool LockedFeature::IsUnlocked() { return PreferenceStoreExtension::GetBool(UnlockKey(), defaultUnlocked); }

void LockedFeature::SetIsUnlocked(bool unlocked) { PreferenceStoreExtension::SetBool(UnlockKey(), unlocked); }

void LockedFeature::Show(bool withAnim) {
    if (withAnim && openAnim)
        if (auto* anim = openAnim->GetComponent<ISingleAnimation>()) anim->Play(nullptr);
    gameObject().SetActive(true);
}

void LockedFeature::Hide() { gameObject().SetActive(false); }

void LockedFeature::TryUnlock() {
    if (!IsUnlocked()) Unlock();
}

void LockedFeature::Unlock() {
    // A tree that lists a feature twice (or loops) must not unlock it twice.
    if (unlocking_ || IsUnlocked()) return;
    unlocking_ = true;
    GameAnalytics::LogEvent("unlock_feature" + gameObject().Name());
    SetIsUnlocked(true);
    Show(true);
    setUp_ = false; // the locked-state set-up, if any, no longer holds
    SetUpUnlockState();
    for (auto& feature : unlockFeatures)
        if (feature) feature->Unlock();
    OnUnlocked();
    unlocking_ = false;
    OnUnlock();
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
