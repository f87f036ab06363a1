#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class NavMeshWorld;

/// A box that cuts its footprint (widened by the agent radius) out of the mesh while enabled.
/// Switching it on under standing agents pushes them to the nearest ground left.
class NavMeshObstacle : public Behaviour {
public:
    /// Moving or turning the box farther than this re-carves it.
    static constexpr float kMoveThreshold = 0.1f;

    /// Box centre in the object's local space.
    glm::vec3 center{0.0f};
    /// Box size in the object's local space (scaled by the object).
    glm::vec3 size{1.0f};
    /// Off: the box is kept but cuts nothing.
    bool carving = true;

    bool IsCarved() const { return carvedRef_ != 0; }

    /// World-space box: centre, half extents and rotation about y (radians).
    void WorldBox(glm::vec3& worldCenter, glm::vec3& halfExtents, float& yaw) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    /// Carves, re-carves or releases to match the component; false when the cache is full.
    bool Sync(NavMeshWorld& nav);
    void Release(NavMeshWorld& nav);

    unsigned int carvedRef_ = 0;
    glm::vec3 carvedCenter_{0.0f};
    glm::vec3 carvedHalf_{0.0f};
    float carvedYaw_ = 0.0f;
};

} // namespace engine
