#pragma once

/// Registers the player triggers and interaction points with the content registry.
/// Needs the progress types (LockedFeature) registered first.
void RegisterTriggerTypes();
