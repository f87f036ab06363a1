#pragma once

namespace engine {

/// Registers the collider and character controller components for content.
void RegisterPhysicsTypes();

} // namespace engine
