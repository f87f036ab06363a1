#pragma once

/// Content names of the player's movement components.
void RegisterPlayerTypes();
