#pragma once

/// Registers the trigger volumes, progress points and the GUI point with the content registry.
void RegisterTriggerTypes();
