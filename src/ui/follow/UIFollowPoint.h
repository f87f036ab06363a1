#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class TransformFollowerUI;

/// The world end of a follower: makes it from the pool on first need, hides and shows it with
/// its own object and destroys it with itself. The follower follows this point's object.
class BaseFollowPoint : public engine::Behaviour {
public:
    /// The follower template; the kind's default template when not set.
    engine::Ref<TransformFollowerUI> followerPrefab;

    /// The follower, made first when there is none (null without a template or pool).
    TransformFollowerUI* BaseFollower();
    TransformFollowerUI* SpawnedBase() const;
    bool HasFollower() const { return SpawnedBase() != nullptr; }
    /// Back to its pool and forgotten; nothing when there is none.
    void DestroyFollower();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Template path used when `followerPrefab` is not set ("" for none).
    virtual std::string DefaultTemplate() const { return {}; }

private:
    TransformFollowerUI* Prefab();

    engine::Ref<TransformFollowerUI> spawnedFollower;
};

/// A follow point of one follower kind.
template <class T> class UIFollowPoint : public BaseFollowPoint {
public:
    T* Follower() { return dynamic_cast<T*>(BaseFollower()); }
    T* Spawned() const { return dynamic_cast<T*>(SpawnedBase()); }
};
