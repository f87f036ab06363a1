#pragma once

/// Registers the tutorials, their triggers, completers and path guides.
void RegisterTutorialTypes();
