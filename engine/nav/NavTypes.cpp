/*
 * Describes the navigation components to the type registry, so that content can name them and set
 * their values. Surfaces and obstacles expose plain data members, while agents go through getter
 * and setter pairs. The strings are the names content uses, so they have to stay the same when a
 * C++ member is renamed.
 */
#include "engine/nav/NavTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

// The avoidance enum is registered ahead of the agent, whose obstacleAvoidanceType property has
// that type.
void RegisterNavTypes() {
    RegisterEnum<ObstacleAvoidance>({{"None", ObstacleAvoidance::None},
                                     {"Low", ObstacleAvoidance::Low},
                                     {"Medium", ObstacleAvoidance::Medium},
                                     {"Good", ObstacleAvoidance::Good},
                                     {"High", ObstacleAvoidance::High}});

    // The three layer fields are bit masks, not layer numbers: the default walkableLayers of 1u <<
    // 13 is the value 8192. A field added here reaches the bake only if NavMeshSurface::Settings
    // or Gather copies it as well.
    RegisterComponent<NavMeshSurface>("NavMeshSurface")
        .Base<Behaviour>()
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentClimb", &NavMeshSurface::agentClimb)
        .Field("agentSlope", &NavMeshSurface::agentSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("tileSize", &NavMeshSurface::tileSize)
        .Field("walkableLayers", &NavMeshSurface::walkableLayers)
        .Field("seaLayers", &NavMeshSurface::seaLayers)
        .Field("obstacleLayers", &NavMeshSurface::obstacleLayers)
        .Field("bakeOnStart", &NavMeshSurface::bakeOnStart);

    // Values pass through the setters, so an agent can react to a change instead of having its
    // members overwritten.
    RegisterComponent<NavMeshAgent>("NavMeshAgent")
        .Base<Behaviour>()
        .Property("speed", &NavMeshAgent::Speed, &NavMeshAgent::SetSpeed)
        .Property("acceleration", &NavMeshAgent::Acceleration, &NavMeshAgent::SetAcceleration)
        .Property("angularSpeed", &NavMeshAgent::AngularSpeed, &NavMeshAgent::SetAngularSpeed)
        .Property("stoppingDistance", &NavMeshAgent::StoppingDistance, &NavMeshAgent::SetStoppingDistance)
        .Property("radius", &NavMeshAgent::Radius, &NavMeshAgent::SetRadius)
        .Property("height", &NavMeshAgent::Height, &NavMeshAgent::SetHeight)
        .Property("baseOffset", &NavMeshAgent::BaseOffset, &NavMeshAgent::SetBaseOffset)
        .Property("obstacleAvoidanceType", &NavMeshAgent::Avoidance, &NavMeshAgent::SetAvoidance)
        .Property("avoidancePriority", &NavMeshAgent::AvoidancePriority, &NavMeshAgent::SetAvoidancePriority)
        .Property("areaMask", &NavMeshAgent::AreaMask, &NavMeshAgent::SetAreaMask)
        .Property("isStopped", &NavMeshAgent::IsStopped, &NavMeshAgent::SetStopped);

    // The carved ref and the box it was cut with are left out: they are run-time state that Sync
    // fills in, and a ref has meaning only in the cache that issued it.
    RegisterComponent<NavMeshObstacle>("NavMeshObstacle")
        .Base<Behaviour>()
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("carving", &NavMeshObstacle::carving);
}

} // namespace engine
