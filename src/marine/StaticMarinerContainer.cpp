/*
 * Fills a sea-floor slot, moving the creature to the slot's position; storing null empties it.
 */
#include "src/marine/StaticMarinerContainer.h"

#include "engine/core/Transform.h"
#include "src/marine/StaticMariner.h"

void StaticMarinerContainer::Store(StaticMariner* value) {
    mariner.Reset(value);
    if (value) value->transform().SetPosition(transform().Position());
}
