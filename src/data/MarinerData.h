#pragma once

#include "engine/core/Ref.h"
#include "src/core/RecylableObject.h"
#include "src/data/BaseData.h"

#include <memory>

/// One kind of sea creature.
class MarinerData : public BaseData {
public:
    /// Swimming kinds: the visual model a fish takes from the pool.
    engine::Ref<BrivoExtension::Common::RecylableObject> Prefab;
    /// The item standing for the creature in product piles and buy zones.
    engine::Ref<BrivoExtension::Common::RecylableObject> ProductPrefab;
    /// Player level from which it can be caught.
    int LockLevel = 0;
    int Price = 0;
    /// Seconds a diver needs to catch it.
    float CatchTime = 0.0f;

    bool CanCatch() const;
    bool IsUnlocked() const;
    void Unlock();
};

/// Components that are handed a creature kind when spawned (the fish of a map).
class IMarinerDataReceiver {
public:
    virtual ~IMarinerDataReceiver() = default;
    virtual void SetData(std::shared_ptr<MarinerData> data) = 0;
};
