#pragma once

/// Registers the tanks and their helpers with the content registry. Registers the locked
/// features first when nobody has yet (tanks are locked features).
void RegisterAquariumTypes();
