#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "src/data/IdentifiedObject.h"
#include "src/progress/IFeatureUnlockSource.h"

#include <optional>
#include <string>
#include <vector>

/// A scene object that stays hidden until unlocked, remembers the unlock across restarts and
/// unlocks and sets up its dependants (`unlockFeatures`) with it.
///
/// On start a feature only applies its saved show/hide; the set-up of every unlocked feature
/// runs afterwards, in scene order, once all features of the frame have started, so a
/// dependant's set-up can never be undone by its own later start.
class LockedFeature : public IdentifiedObject, public IFeatureUnlockSource {
public:
    static constexpr const char* kUnlockKeyPrefix = "IS_UNLOCK_BUY_ZONE";

    /// State when nothing is saved.
    bool defaultUnlocked = false;
    /// Object carrying the one-shot animation played when the feature opens.
    engine::Ref<engine::GameObject> openAnim;
    std::vector<engine::Ref<LockedFeature>> unlockFeatures;
    /// Kept for content; no effect.
    bool log = false;

    /// Raised at the end of an unlock.
    engine::Event<> OnUnlock;
    /// Raised at the end of a set-up.
    engine::Event<> OnSetUnlockState;

    std::string UnlockKey();
    /// Saved under UnlockKey() (only 1 reads as unlocked); a feature without an id keeps it in memory.
    bool IsUnlocked();
    void SetIsUnlocked(bool unlocked);

    /// Activates the object, playing the opening animation when asked and one is set.
    void Show(bool withAnim);
    virtual void Hide();
    void TryUnlock();
    /// Saves the unlock, shows the feature, sets it up and unlocks its dependants. An already
    /// unlocked feature does nothing: no second analytics event, animation or set-up.
    void Unlock();
    /// Sets up this feature and then its dependants; runs at most once per scene load for each
    /// state (a later unlock sets it up again for the new state).
    void SetUpUnlockState();
    bool IsSetUp() const { return setUp_; }

    virtual void OnDataLoaded() {}
    void FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const override;

    void Start() override;

protected:
    /// The feature's own set-up; the base sets up the dependants. Subclasses call it.
    virtual void SetUpState();
    /// Additions of a subclass to a first unlock, after the base unlock (OnUnlock included).
    virtual void OnUnlocked() {}

private:
    /// Whether the feature has an id to save its unlock under (logged once when not).
    bool HasSavedState();

    bool setUp_ = false;
    bool warnedNoId_ = false;
    std::optional<bool> sessionUnlocked_;
    bool unlocking_ = false;
};
