#pragma once

namespace engine {

/// Registers the navigation components and enums for content (NavMeshSurface, NavMeshAgent,
/// NavMeshObstacle). Call once at start-up, after the core types.
void RegisterNavTypes();

} // namespace engine
