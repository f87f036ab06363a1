#pragma once

/// Registers the upgraders and the upgrade screen.
void RegisterUpgradeTypes();
