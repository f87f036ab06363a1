/*
 * Keeps one box in the tile cache matched to the component's transform. Enabling only registers
 * the component; the world's next flush calls Sync, which adds the box, or swaps it after a large
 * enough move. Old boxes leave through the world's release queue.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshWorld.h"

#include <DetourTileCache.h>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

void NavMeshObstacle::OnEnable() {
    if (World* w = gameObject().GetWorld()) NavMeshWorld::Of(*w).Register(*this);
}

void NavMeshObstacle::OnDisable() {
    if (World* w = gameObject().GetWorld()) {
        NavMeshWorld& nav = NavMeshWorld::Of(*w);
        Release(nav);
        nav.Unregister(*this);
    }
}

void NavMeshObstacle::WorldBox(glm::vec3& worldCenter, glm::vec3& halfExtents, float& yaw) const {
    const Transform& t = transform();
    worldCenter = t.TransformPoint(center);
    halfExtents = glm::abs(size * t.LossyScale()) * 0.5f;
    glm::vec3 fwd = t.Forward();
    // Facing +z gives 0 and facing +x gives pi/2; pitch and roll do not reach the carved box.
    yaw = std::atan2(fwd.x, fwd.z);
}

void NavMeshObstacle::Release(NavMeshWorld& nav) {
    if (carvedRef_) nav.ReleaseObstacle(carvedRef_);
    carvedRef_ = 0;
}

bool NavMeshObstacle::Sync(NavMeshWorld& nav) {
    if (!carving) {
        Release(nav);
        return true;
    }
    glm::vec3 c, h;
    float yaw;
    WorldBox(c, h, yaw);
    if (carvedRef_) {
        // The remainder takes the short way round: a turn from 179 to -178 degrees counts as 3,
        // not 357.
        float turn = std::abs(std::remainder(yaw - carvedYaw_, glm::two_pi<float>()));
        bool moved = glm::distance(c, carvedCenter_) > kMoveThreshold ||
                     glm::distance(h, carvedHalf_) > kMoveThreshold * 0.5f || turn > glm::radians(2.0f);
        if (!moved) return true;
        // Zeroes the ref, so a retry after a failed add does not release the old box twice.
        Release(nav);
    }
    const NavMeshData* data = nav.Data();
    if (!data) return true;
    // Agents keep their centre on the mesh, so cut the box wider by their radius.
    float r = data->Settings().agentRadius;
    glm::vec3 carve = h + glm::vec3(r, 0.0f, r);
    dtObstacleRef ref = 0;
    dtStatus st = data->TileCache()->addBoxObstacle(&c.x, &carve.x, yaw, &ref);
    if (dtStatusFailed(st)) return false;
    carvedRef_ = ref;
    carvedCenter_ = c;
    carvedHalf_ = h;
    carvedYaw_ = yaw;
    return true;
}

} // namespace engine
