#pragma once

/// Registers the sea creatures, their steering and spawners, and the divers' catching, bag and
/// deep-dive components.
void RegisterMarineTypes();
