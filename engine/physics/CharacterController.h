#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An upright capsule moved by `Move` with collide-and-slide against the solid colliders of the
/// layers it collides with. The transform is the truth: every move starts from the transform's
/// current position (teleports are plain transform writes) and writes the result back.
/// The capsule is also an ordinary collider for triggers.
class CharacterController : public Collider {
public:
    enum CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

    float radius = 0.5f;
    /// Full height including both caps.
    float height = 2.0f;
    /// Highest ledge climbed while walking on ground.
    float stepOffset = 0.3f;
    /// Steepest walkable slope, degrees.
    float slopeLimit = 45.0f;
    /// Gap kept between the capsule and what it touches.
    float skinWidth = 0.08f;
    /// Moves shorter than this are skipped.
    float minMoveDistance = 0.001f;

    bool IsTrigger() const override { return false; }

    /// Moves by `motion` (world units); returns where it was blocked.
    unsigned Move(const glm::vec3& motion);
    /// Whether the last move ended standing on something.
    bool IsGrounded() const { return (flags_ & Below) != 0; }
    unsigned Flags() const { return flags_; }
    /// Displacement of the last move per second of frame time.
    glm::vec3 Velocity() const { return velocity_; }

    void OnDisable() override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    std::uint64_t ShapeKey() const override;

private:
    struct Pass;
    glm::vec3 SweepTo(Pass& pass, const glm::vec3& from, const glm::vec3& motion, glm::vec3* normal);
    glm::vec3 Slide(Pass& pass, glm::vec3 p, glm::vec3 motion);
    bool FaceAt(Pass& pass, const glm::vec3& contact, const glm::vec3& capsuleCenter, glm::vec3& normal);
    bool WalkableUnder(Pass& pass, const glm::vec3& contact, const glm::vec3& capsuleCenter);
    bool TryMove(Pass& pass, glm::vec3& p, const glm::vec3& motion, float step);

    unsigned flags_ = None;
    glm::vec3 velocity_{0.0f};
};

} // namespace engine
