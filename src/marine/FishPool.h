#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

#include <glm/glm.hpp>

#include <vector>

/// A swim area: the box volumes on this object bound the fish and give spawn points.
/// The boxes are geometry only; they are taken out of physics when the pool wakes.
class FishPool : public engine::Behaviour {
public:
    /// Its world y is the water surface.
    engine::Ref<engine::GameObject> surface;
    std::vector<engine::Ref<engine::BoxCollider>> colliders;

    float SurfaceHeight() const;
    /// Inside the x/z footprint of any box (strict faces); height is not tested.
    bool IsInBound(const glm::vec3& position) const;
    /// A world point inside the area, boxes weighted by their diagonals.
    glm::vec3 GetRandomPoint() const;
    glm::vec3 GetRandomPoint(const engine::BoxCollider& box) const;
    /// The world centre of the box nearest to `point`; the pool's position when it has no box.
    glm::vec3 GetNearestBackPosition(const glm::vec3& point) const;

    void Awake() override;

private:
    void Gather();
    bool gathered_ = false;
};
