#pragma once

namespace game {

/// Registers the ad manager, the interstitial pacing, the loggers, the remote-configuration manager
/// and the remote tuning values with the component registry.
void RegisterServiceTypes();

} // namespace game
