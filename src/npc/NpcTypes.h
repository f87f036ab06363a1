/*
 * Declares the one call that registers the NPC component types by name.
 */
#pragma once

void RegisterNpcTypes();
