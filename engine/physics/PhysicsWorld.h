#pragma once

#include "engine/assets/Json.h"
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/event/Subscription.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/TriggerReporter.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class btCollisionWorld;
class btConvexShape;

namespace engine {

class Collider;

/// What a ray cast hit. The collider pointer is valid for the current call only; keep a Ref.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

/// What a shape sweep hit first.
struct SweepHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    /// Part of the sweep travelled before contact, 0..1.
    float fraction = 1.0f;
    Collider* collider = nullptr;
};

/// One segment for the debug panel.
struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    Color color;
};

constexpr std::uint32_t kAllLayers = 0xffffffffu;

/// The collision world of one game world: colliders (kinematic, following their transforms),
/// the layer matrix, trigger callbacks, ray casts and sweeps.
///
/// Each fixed step (FixedStep stage, before FixedUpdate) it syncs the colliders whose pose, layer
/// or shape changed, finds the overlapping trigger pairs and delivers OnTriggerEnter / Stay /
/// Exit. Colliders that did not change are never re-bounded.
class PhysicsWorld : public WorldSystem, private TransformWatcher {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    /// The world's physics, created on first use.
    static PhysicsWorld& Of(World& world);

    const LayerMatrix& Layers() const { return layers_; }
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return layers_.Collides(a, b); }
    void SetLayerMatrix(const LayerMatrix& matrix);
    /// See LayerMatrix::Load; takes effect at the next step.
    bool LoadMatrix(const Json& json, std::string* error = nullptr);

    /// Closest non-trigger hit along the ray within `maxDistance` on the layers of `layerMask`.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit& hit);
    /// Every non-trigger collider along the ray, one hit each, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       std::uint32_t layerMask);
    /// First blocking hit of `shape` moved from `from` to `to` (no rotation) for `self`: skips
    /// triggers, `self`'s own object and layers `self` does not collide with, and contacts the
    /// motion leaves.
    bool Sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to, const Collider& self,
               SweepHit& hit);

    /// One physics step: sync, overlaps, trigger callbacks. The FixedStep hook calls it.
    void Step();
    /// Brings every collider up to its transform now. Queries do this themselves once per frame
    /// and per fixed step; call it after moving colliders when a query in the same frame must
    /// see the move.
    void SyncTransforms();
    /// Syncs unless already done in this frame or fixed step.
    void SyncIfStale();
    /// Appends the outline of every collider (triggers in another colour).
    void DebugLines(std::vector<DebugLine>& out);

    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t TriggerPairCount() const { return reporter_.PairCount(); }
    /// Colliders re-bounded by the last sync (for tests and profiling).
    std::size_t LastSyncUpdates() const { return lastSyncUpdates_; }
    btCollisionWorld& Bullet();

    // Called by colliders.
    void Add(Collider& c);
    void Remove(Collider& c);
    void OnColliderDestroyed(Collider& c);
    /// Re-reads one collider's pose and shape now (movers after writing their transform).
    void Refresh(Collider& c);

private:
    struct Impl;
    void OnTransformMoved(Transform& t) override;
    bool SyncOne(Collider& c);
    void PlaceObject(Collider& c);
    void Reinsert(Collider& c);

    World& world_;
    std::unique_ptr<Impl> impl_;
    LayerMatrix layers_;
    TriggerReporter reporter_;
    std::vector<Collider*> colliders_;
    /// Colliders whose transform moved since the last sync, and the colliders of each transform.
    std::vector<Collider*> moved_;
    std::unordered_multimap<const Transform*, Collider*> byTransform_;
    Subscription hook_;
    long long syncedFrame_ = -1;
    double syncedFixedTime_ = -1.0;
    std::size_t lastSyncUpdates_ = 0;
    /// Counts steps; colliders remember the step they last changed in.
    std::uint64_t step_ = 1;
    bool layersDirty_ = false;
};

} // namespace engine
