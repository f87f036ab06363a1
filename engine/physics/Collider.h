#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;

/// Base of every collider: a kinematic shape that follows its object's transform.
/// It is in the physics world while live (object active in hierarchy and enabled); pairs that end
/// because it left are reported as exits at the next physics step.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    /// Offset of the shape from the object's origin, in local space (scaled with the object).
    glm::vec3 center{0.0f};
    /// A trigger reports overlaps and blocks nothing.
    bool isTrigger = false;

    /// Whether it only reports overlaps (the character controller never is one).
    virtual bool IsTrigger() const { return isTrigger; }
    /// Whether the collider is in the physics world now.
    bool InPhysicsWorld() const { return world_ != nullptr; }
    /// World-space bounds as of the last physics sync; false while out of the world.
    bool GetWorldAabb(glm::vec3& min, glm::vec3& max) const;
    /// Creation order; trigger callbacks are delivered in the order of the pair's serials.
    std::uint64_t Serial() const { return serial_; }
    /// Rebuilds the shape at the next sync (shape fields are also compared every step).
    void MarkShapeDirty() { shapeDirty_ = true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The Bullet shape for the current fields at a world scale; null when degenerate.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
    /// A cheap fingerprint of the shape fields; a change rebuilds the shape.
    virtual std::uint64_t ShapeKey() const = 0;
    /// Whether the shape is placed at `center` (meshes are placed at the origin).
    virtual bool UsesCenter() const { return true; }
    static std::uint64_t HashFloats(std::initializer_list<float> values, std::uint64_t seed = 0);

    btCollisionShape* Shape() const { return shape_.get(); }

private:
    friend class PhysicsWorld;
    friend class PairFilter;
    friend class TriggerReporter;

    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCollisionShape> shape_;
    std::uint64_t serial_ = 0;
    std::uint32_t epoch_ = 0;
    std::uint64_t poseStamp_ = 0;
    std::uint64_t movedStep_ = 0;
    std::uint64_t shapeKey_ = 0;
    glm::vec3 scale_{1.0f};
    int layer_ = 0;
    bool trigger_ = false;
    bool shapeDirty_ = true;
    bool moved_ = false; ///< queued for the next sync
};

} // namespace engine
