#pragma once

namespace game {

/// Registers the remote-configuration manager and the remote tuning values with the component registry.
void RegisterServiceTypes();

} // namespace game
