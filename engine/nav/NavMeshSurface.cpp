/*
 * Turns the component's fields into gather and bake settings, collects the scene's geometry and
 * hands it to the world's NavMeshWorld, at Start or on request.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

// Edge length, simplification error and obstacle count are not copied, so they keep the defaults
// of NavMeshSettings.
NavMeshSettings NavMeshSurface::Settings() const {
    NavMeshSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    return s;
}

NavGatherSettings NavMeshSurface::Gather() const {
    NavGatherSettings g;
    g.walkableLayers = walkableLayers;
    g.seaLayers = seaLayers;
    g.obstacleLayers = obstacleLayers;
    return g;
}

void NavMeshSurface::Start() {
    if (bakeOnStart) Bake();
}

bool NavMeshSurface::Bake() {
    World* world = gameObject().GetWorld();
    if (!world) return false;
    NavMeshWorld& nav = NavMeshWorld::Of(*world);
    NavGeometry geometry;
    nav.GatherGeometry(Gather(), geometry);
    // Returning before nav.Bake leaves the current mesh in use.
    if (geometry.Empty()) {
        Log::Warningf("nav: surface '{}' found no walkable geometry", gameObject().Path());
        return false;
    }
    return nav.Bake(geometry, Settings());
}

} // namespace engine
