/*
 * Mirrors live colliders into a Bullet collision world and uses it for trigger overlaps, ray casts
 * and shape sweeps; no forces are simulated. A moved transform queues its colliders,
 * SyncTransforms brings queued and edited ones up to date, and Step then runs detection and passes
 * overlaps to the reporter. Ray casts sync first if the clock has advanced since the last sync,
 * whereas Sweep takes the world as it stands, so its caller must sync. Layer changes reach cached
 * pairs at the next step.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A ray needs a finite end point, so longer or infinite reaches are cut to this.
constexpr float kMaxRayDistance = 1.0e5f;

Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
Collider* ColliderOf(const btBroadphaseProxy* p) {
    return p ? ColliderOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

// The range check comes first because shifting a 32-bit value by a negative count or by 32 and
// more is undefined.
bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer & 1u);
}

// Everything about a transform chain that can move a collider: own versions and parents.
std::uint64_t PoseStamp(const GameObject& g) {
    std::uint64_t h = 0;
    // Multiplying before each addition makes the order of the chain count, and mixing in the
    // address changes the stamp when an object gets a new parent with the same version.
    for (const GameObject* o = &g; o; o = o->Parent())
        h = h * 0x9E3779B97F4A7C15ull + o->transform().Version() + reinterpret_cast<std::uintptr_t>(o);
    return h;
}

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Column lengths become the scale, which is therefore never negative, and dividing them out leaves
// the rotation. A column (0, 2, 0) gives scale 2 and axis (0, 1, 0).
Pose ReadPose(const Transform& t) {
    glm::mat4 m = t.LocalToWorldMatrix();
    Pose p;
    p.position = glm::vec3(m[3]);
    for (int i = 0; i < 3; ++i)
        p.scale[i] = glm::length(glm::vec3(m[i]));
    glm::mat3 r;
    // An axis scaled to zero would divide by zero, so it becomes a zero column instead.
    for (int i = 0; i < 3; ++i)
        r[i] = p.scale[i] > 1e-8f ? glm::vec3(m[i]) / p.scale[i] : glm::vec3(0.0f);
    p.rotation = glm::normalize(glm::quat_cast(r));
    return p;
}

// Re-bounds only what the world syncs: sleeping statics are never touched.
class CollisionWorld : public btCollisionWorld {
public:
    using btCollisionWorld::btCollisionWorld;
    // Bullet calls this at the start of every detection pass. With an empty body, bounds change
    // just on insertion and through updateSingleAabb in PlaceObject.
    void updateAabbs() override {}
};

class LineCollector : public btIDebugDraw {
public:
    // Borrowed from the caller of DebugLines for the length of that call; drawLine needs it set.
    std::vector<DebugLine>* out = nullptr;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        out->push_back({ToGlm(from), ToGlm(to), Color{color.x(), color.y(), color.z(), 1.0f}});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char* warning) override { Log::Warningf("physics: {}", warning); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    int mode_ = DBG_DrawWireframe;
};

} // namespace

// Only pairs that can raise trigger callbacks enter the pair cache; solid-vs-solid contact is
// resolved by sweeps, so those pairs would be wasted narrowphase work.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
    // Works on the `layer_` and `trigger_` copies taken at sync, so a changed field has no
    // influence on pairs until the collider has been synced.
    static bool Wants(const Collider& a, const Collider& b, const LayerMatrix& layers) {
        return (a.trigger_ || b.trigger_) && &a.gameObject() != &b.gameObject() && layers.Collides(a.layer_, b.layer_);
    }
    /// The step being detected, for the near callback.
    static inline std::uint64_t stepping = 0;
    // A pair neither of whose colliders changed since its last test keeps last step's contacts:
    // a trigger over scenery costs no narrowphase while both rest.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        Collider* a = ColliderOf(pair.m_pProxy0);
        Collider* b = ColliderOf(pair.m_pProxy1);
        // A sync stamps `movedStep_` with the coming step. A collider synced for step 7 holds 7,
        // which is not below `stepping` 7, so its pairs are tested; in step 8 they may rest. A
        // pair without an algorithm has never been tested and always goes on.
        if (pair.m_algorithm && a && b && a->movedStep_ < stepping && b->movedStep_ < stepping) return;
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            // Fresh contacts: a persistent point could outlive the overlap by the breaking threshold.
            for (int i = 0; i < manifolds.size(); ++i)
                manifolds[i]->clearManifold();
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
    // Bullet asks this when a pair is about to enter the cache and does not ask again for cached
    // pairs, which is why a layer or trigger change has to go through Reinsert.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Collider* a = ColliderOf(p0);
        Collider* b = ColliderOf(p1);
        return a && b && Wants(*a, *b, layers_);
    }

private:
    const LayerMatrix& layers_;
};

struct PhysicsWorld::Impl {
    explicit Impl(const LayerMatrix& layers) : filter(layers) {
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(PairFilter::NearCallback);
    }
    static btDefaultCollisionConstructionInfo Pools() {
        // Bullet's default pools hold 4096 contacts up front (3.6 MB); we have a few hundred
        // colliders, and past the pool the dispatcher takes more from the heap as it needs.
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    // Declaration order matters: the dispatcher is built from the configuration, and the world
    // from the dispatcher and broadphase. Destruction runs in reverse, so the world goes before
    // the parts it points to.
    btDefaultCollisionConfiguration config{Pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    CollisionWorld world{&dispatcher, &broadphase, &config};
    PairFilter filter;
    LineCollector lines;
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), layers_(LayerMatrix::All()) {
    // The pair filter keeps a reference to `layers_`, so later edits of the matrix reach it
    // without being copied over.
    impl_ = std::make_unique<Impl>(layers_);
    hook_ = world.AddHook(Stage::FixedStep, 0, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook goes first so that no step can run during teardown. Each Remove then shortens the
    // list by one and clears the collider's `world_`, so its destructor will not call back into a
    // dead world.
    hook_.Reset();
    while (!colliders_.empty())
        Remove(*colliders_.back());
}

// Creates the system on first use, so enabling a collider is enough to get a physics world.
PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* p = world.GetSystem<PhysicsWorld>()) return *p;
    return world.AddSystem<PhysicsWorld>(world);
}

btCollisionWorld& PhysicsWorld::Bullet() {
    return impl_->world;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // An unchanged value stops here, which avoids reinserting every collider at the next step.
    if (layers_.Collides(a, b) == collide) return;
    layers_.Set(a, b, collide);
    // Cached pairs were admitted under the old matrix; this flag makes Step reinsert the colliders
    // so they are filtered again.
    layersDirty_ = true;
}

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& matrix) {
    if (matrix == layers_) return;
    layers_ = matrix;
    layersDirty_ = true;
}

bool PhysicsWorld::LoadMatrix(const Json& json, std::string* error) {
    // Loading into a copy lets SetLayerMatrix compare old and new, so reloading an identical
    // matrix costs no reinsertion.
    LayerMatrix m = layers_;
    if (!m.Load(json, error)) return false;
    SetLayerMatrix(m);
    return true;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world_) return;
    GameObject& g = c.gameObject();
    c.world_ = this;
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    ++c.epoch_;
    c.layer_ = g.Layer();
    c.trigger_ = c.IsTrigger();
    c.shapeDirty_ = true;
    // The complement can never equal the real stamp, so together with the dirty shape it forces
    // the SyncOne below to do a full placement.
    c.poseStamp_ = ~PoseStamp(g);
    c.moved_ = false;
    byTransform_.emplace(&g.transform(), &c);
    g.transform().Watch(*this);
    SyncOne(c);
}

// Just queues the colliders on this transform, of which there may be several; their pose is read
// at the next sync.
void PhysicsWorld::OnTransformMoved(Transform& t) {
    auto [first, last] = byTransform_.equal_range(&t);
    for (auto it = first; it != last; ++it) {
        Collider* c = it->second;
        // The flag keeps a collider in the queue once, however often its transform moves between
        // syncs.
        if (c->moved_) continue;
        c->moved_ = true;
        moved_.push_back(c);
    }
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ != this) return;
    Transform& t = c.gameObject().transform();
    t.Unwatch();
    auto [first, last] = byTransform_.equal_range(&t);
    for (auto it = first; it != last; ++it)
        if (it->second == &c) {
            byTransform_.erase(it);
            break;
        }
    // The queue holds raw pointers, so a collider that leaves before the next sync must be taken
    // out of it.
    if (c.moved_) std::erase(moved_, &c);
    c.moved_ = false;
    // The order is fixed by who points at whom: the broadphase lets go of the object, then the
    // object is freed, then the shape it refers to.
    if (c.object_ && c.object_->getBroadphaseHandle()) impl_->world.removeCollisionObject(c.object_.get());
    c.object_.reset();
    c.shape_.reset();
    int i = c.index_;
    // The last collider fills the gap. Removing index 0 of three moves index 2 into slot 0 and
    // gives it index 0. If `c` is itself the last, these writes hit `c`, whose index is reset to
    // -1 below.
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = i;
    colliders_.pop_back();
    c.index_ = -1;
    c.world_ = nullptr;
}

void PhysicsWorld::OnColliderDestroyed(Collider& c) {
    reporter_.OnColliderDestroyed(c);
}

void PhysicsWorld::Refresh(Collider& c) {
    if (c.world_ == this) SyncOne(c);
}

void PhysicsWorld::Reinsert(Collider& c) {
    btCollisionObject* o = c.object_.get();
    if (!o) return;
    // Removing and adding again drops the old pairs and runs the pair filter afresh.
    if (o->getBroadphaseHandle()) impl_->world.removeCollisionObject(o);
    impl_->world.addCollisionObject(o);
}

// Takes one of two paths: a dirty shape is rebuilt and its object reinserted, while a clean one
// just has its object moved and its bounds updated.
void PhysicsWorld::PlaceObject(Collider& c) {
    Pose pose = ReadPose(c.transform());
    glm::vec3 origin = pose.position;
    // The offset is scaled first and then rotated: a center of 1 on x at scale 2, turned 90
    // degrees about y, ends up 2 units along -z.
    if (c.UsesCenter()) origin += pose.rotation * (c.center * pose.scale);
    // Scale is baked into the Bullet shape, so a new scale needs a new shape and not just a new
    // transform.
    if (pose.scale != c.scale_) {
        c.scale_ = pose.scale;
        c.shapeDirty_ = true;
    }
    if (c.shapeDirty_) {
        // Cleared before building, so a degenerate shape is not retried at every sync but waits
        // for a changed field or scale.
        c.shapeDirty_ = false;
        c.shapeKey_ = c.ShapeKey();
        std::unique_ptr<btCollisionShape> shape = c.BuildShape(pose.scale);
        if (!shape) {
            if (c.object_ && c.object_->getBroadphaseHandle()) impl_->world.removeCollisionObject(c.object_.get());
            c.object_.reset();
            c.shape_.reset();
            return;
        }
        if (!c.object_) {
            c.object_ = std::make_unique<btCollisionObject>();
            c.object_->setUserPointer(&c);
            // Bullet skips a pair when both of its objects are asleep, so these objects must never
            // deactivate.
            c.object_->setActivationState(DISABLE_DEACTIVATION);
        }
        // The object is switched to the new shape before the move below frees the old one, so it
        // never points at a dead shape.
        c.object_->setCollisionShape(shape.get());
        c.shape_ = std::move(shape);
        c.object_->setWorldTransform(ToBt(origin, pose.rotation));
        // The flag is cleared before it is set, so a collider that has stopped being a trigger
        // loses it.
        int flags = c.object_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object_->setCollisionFlags(flags);
        // A new shape changes the bounds the broadphase filtered with: insert afresh.
        Reinsert(c);
        return;
    }
    // Without an object the shape was degenerate; there is nothing to move, and a later rebuild
    // reads the pose afresh.
    if (!c.object_) return;
    c.object_->setWorldTransform(ToBt(origin, pose.rotation));
    impl_->world.updateSingleAabb(c.object_.get());
}

// Compares pose stamp, shape key, layer and trigger state with the values of the last sync, and
// returns false without touching Bullet if they all match.
bool PhysicsWorld::SyncOne(Collider& c) {
    GameObject& g = c.gameObject();
    // Reading the pose re-arms the transform's watch, whether or not it changed.
    (void)g.transform().LocalToWorldMatrix();
    std::uint64_t stamp = PoseStamp(g);
    int layer = g.Layer();
    bool trigger = c.IsTrigger();
    bool shapeChanged = c.shapeDirty_ || c.ShapeKey() != c.shapeKey_;
    if (stamp == c.poseStamp_ && !shapeChanged && layer == c.layer_ && trigger == c.trigger_) return false;
    c.poseStamp_ = stamp;
    // Marks the collider as changed for the coming step, which makes NearCallback test its pairs
    // again instead of keeping the old contacts.
    c.movedStep_ = step_;
    // Passes the result of the key comparison on to PlaceObject, which reads this flag to choose
    // between rebuilding and moving.
    c.shapeDirty_ = shapeChanged;
    bool refilter = layer != c.layer_ || trigger != c.trigger_;
    c.layer_ = layer;
    c.trigger_ = trigger;
    if (refilter && c.object_) {
        int flags = c.object_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object_->setCollisionFlags(flags);
    }
    PlaceObject(c);
    // A plain move keeps its object in place, but a new layer or trigger state can admit or
    // exclude pairs, so they must be filtered again.
    if (refilter) Reinsert(c);
    return true;
}

void PhysicsWorld::SyncTransforms() {
    std::size_t updated = 0;
    // Poses: only what moved. SyncOne may move nothing else, so the list holds still meanwhile.
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        moved_[i]->moved_ = false;
        if (SyncOne(*moved_[i])) ++updated;
    }
    moved_.clear();
    // Layer, trigger and shape fields are plain fields, so they are compared (cheaply) here.
    for (Collider* c : colliders_) {
        if (c->gameObject().Layer() == c->layer_ && c->IsTrigger() == c->trigger_ && !c->shapeDirty_ &&
            c->ShapeKey() == c->shapeKey_)
            continue;
        if (SyncOne(*c)) ++updated;
    }
    lastSyncUpdates_ = updated;
    // Recorded for SyncIfStale, which treats the world as current while both clock values stay the
    // same.
    syncedFrame_ = world_.Clock().frameCount;
    syncedFixedTime_ = world_.Clock().fixedTime;
}

// Lets many queries at one clock reading share a single sync. A transform written after that sync
// is not picked up here until the clock moves, so code that needs it at once calls Refresh, as
// CharacterController::Move does.
void PhysicsWorld::SyncIfStale() {
    const TimeState& clock = world_.Clock();
    if (syncedFrame_ != clock.frameCount || syncedFixedTime_ != clock.fixedTime) SyncTransforms();
}

void PhysicsWorld::Step() {
    // Bounds and pairs must be current before detection, so syncing comes first and refiltering
    // for a changed layer matrix second.
    SyncTransforms();
    if (layersDirty_) {
        layersDirty_ = false;
        for (Collider* c : colliders_)
            Reinsert(*c);
    }
    btCollisionDispatcher& dispatcher = impl_->dispatcher;
    PairFilter::stepping = step_;
    impl_->world.performDiscreteCollisionDetection();
    // Advanced straight after detection, so a collider that moves from here on, even inside a
    // trigger callback, is stamped for the next step.
    ++step_;

    reporter_.BeginStep();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet also keeps points that are close but still apart. A negative distance means real
        // penetration, so surfaces that merely meet at 0 do not count as overlapping.
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            touching = m->getContactPoint(k).getDistance() < 0.0f;
        if (!touching) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (a && b && PairFilter::Wants(*a, *b, layers_)) reporter_.AddOverlap(*a, *b);
    }
    // Delivery waits until the manifold loop is over, because callbacks may disable colliders and
    // so remove manifolds from the list being walked.
    reporter_.Deliver();
}

namespace {

// Asks the collider for its present layer and trigger state instead of the synced copies, so an
// edit made since the last sync already counts for rays.
class RayFilter : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayFilter(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = ColliderOf(proxy);
        return c && !c->IsTrigger() && InMask(mask_, c->gameObject().Layer());
    }

private:
    std::uint32_t mask_;
};

class RayAllFilter : public btCollisionWorld::AllHitsRayResultCallback {
public:
    RayAllFilter(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : AllHitsRayResultCallback(from, to), mask_(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = ColliderOf(proxy);
        return c && !c->IsTrigger() && InMask(mask_, c->gameObject().Layer());
    }

private:
    std::uint32_t mask_;
};

bool RaySetup(const glm::vec3& direction, float& maxDistance, glm::vec3& dir) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN, for which every comparison is false, is rejected
    // along with zero and negative values.
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
    dir = direction / len;
    // The cap is written back to the caller, which multiplies hit fractions by it: a fraction of
    // 0.01 on an infinite ray gives a distance of 1000.
    if (!std::isfinite(maxDistance) || maxDistance > kMaxRayDistance) maxDistance = kMaxRayDistance;
    return true;
}

} // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit) {
    glm::vec3 dir;
    if (!RaySetup(direction, maxDistance, dir)) return false;
    SyncIfStale();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayFilter cb(from, to, layerMask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    // The fraction runs from 0 at the origin to 1 at the end point, so 0.25 of a reach of 40 is a
    // distance of 10.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = ColliderOf(cb.m_collisionObject);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    glm::vec3 dir;
    if (!RaySetup(direction, maxDistance, dir)) return hits;
    SyncIfStale();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayAllFilter cb(from, to, layerMask);
    impl_->world.rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        RaycastHit h;
        h.point = ToGlm(cb.m_hitPointWorld[i]);
        h.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld[i]));
        h.distance = cb.m_hitFractions[i] * maxDistance;
        h.collider = ColliderOf(cb.m_collisionObjects[i]);
        // A mesh reports one hit per triangle: keep the nearest per collider.
        auto same =
            std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& o) { return o.collider == h.collider; });
        if (same == hits.end())
            hits.push_back(h);
        else if (h.distance < same->distance)
            *same = h;
    }
    // Equal distances fall back to creation order, which keeps the result independent of the order
    // in which Bullet visits the colliders.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->Serial() < b.collider->Serial();
    });
    return hits;
}

namespace {

// Admits solid colliders on layers that collide with the mover's, leaving out the mover and
// whatever else sits on its object.
class SweepFilter : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepFilter(const btVector3& from, const btVector3& to, const Collider& self, int layer, const LayerMatrix& layers)
        : ClosestConvexResultCallback(from, to), self_(self), layer_(layer), layers_(layers), motion_(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = ColliderOf(proxy);
        return c && c != &self_ && !c->IsTrigger() && &c->gameObject() != &self_.gameObject() &&
               layers_.Collides(layer_, c->gameObject().Layer());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Contacts the motion leaves do not block: a mover may always step away from a wall.
        if (n.dot(motion_) >= 0.0f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const Collider& self_;
    int layer_;
    const LayerMatrix& layers_;
    btVector3 motion_;
};

} // namespace

// Both ends use an identity rotation, so the shape stays upright however the object is turned. On
// a miss `hit` is left untouched.
bool PhysicsWorld::Sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to, const Collider& self,
                         SweepHit& hit) {
    if (glm::length(to - from) < 1e-7f) return false;
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(to));
    SweepFilter cb(a.getOrigin(), b.getOrigin(), self, self.gameObject().Layer(), layers_);
    impl_->world.convexSweepTest(&shape, a, b, cb);
    if (!cb.hasHit()) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.collider = ColliderOf(cb.m_hitCollisionObject);
    return true;
}

void PhysicsWorld::DebugLines(std::vector<DebugLine>& out) {
    LineCollector& lines = impl_->lines;
    lines.out = &out;
    // The drawer is lent to Bullet for this call alone; resetting both pointers at the end leaves
    // nothing aimed at the caller's list.
    impl_->world.setDebugDrawer(&lines);
    for (Collider* c : colliders_) {
        if (!c->object_) continue;
        btVector3 color = c->trigger_ ? btVector3(0.2f, 0.9f, 0.3f) : btVector3(0.9f, 0.6f, 0.1f);
        impl_->world.debugDrawObject(c->object_->getWorldTransform(), c->object_->getCollisionShape(), color);
    }
    impl_->world.setDebugDrawer(nullptr);
    lines.out = nullptr;
}

} // namespace engine
