#pragma once

/// Registers the catch volume, the bags and their views, inventory items and the deep dive.
void RegisterCatchTypes();
