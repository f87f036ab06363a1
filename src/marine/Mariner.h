#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/core/RecylableObject.h"
#include "src/data/MarinerData.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FishLockWorld;
class ObjectTrigger;

/// A catchable sea creature: its kind, its noticing range, the lock sign for kinds above the
/// player's level, and capture listeners that fire once.
class Mariner : public BrivoExtension::Common::RecylableObject, public IMarinerDataReceiver {
public:
    using CatchedAction = std::function<void(Mariner*)>;

    engine::AssetRef<MarinerData> data;
    /// Anchor of the lock badge; shown with the kind's level while a locked kind is in range
    /// (found among the children when not set).
    engine::Ref<FishLockWorld> lockUI;
    engine::Ref<ObjectTrigger> playerTrigger;
    /// Capture listeners; each fires at most once.
    std::vector<CatchedAction> BeCatchedCallback;

    MarinerData* Data() const { return data.Get(); }
    const std::shared_ptr<MarinerData>& DataPtr() const { return data.asset; }
    bool IsActiving() const { return isActiving; }
    bool IsBeingCatched() const { return isBeingCatched; }
    /// The level shown on the lock sign, none while hidden.
    std::optional<int> LockLevelShown() const { return lockLevelShown_; }

    virtual void Init();
    virtual void GetNeccessaryComponents();
    virtual void RegisterEvents();
    void SetData(std::shared_ptr<MarinerData> value) override;
    virtual void Active(bool value);
    virtual void OnPlayerGetInRange(engine::GameObject* fisherman);
    virtual void OnPlayerGetOutRange(engine::GameObject* fisherman);
    virtual void BeCatched();
    void OnCatched(CatchedAction action);

    void Awake() override;

protected:
    void HideLock();

    bool isActiving = false;
    bool isBeingCatched = false;

private:
    std::optional<int> lockLevelShown_;
    engine::Subscription rangeEnter_, rangeExit_;
};
