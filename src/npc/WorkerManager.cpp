/*
 * Gives workers their diving place, with the manager's own transform as fallback.
 */
#include "src/npc/WorkerManager.h"

#include "engine/core/GameObject.h"

engine::Transform& WorkerManager::DivePoint() {
    if (engine::GameObject* g = divePoint.Get()) return g->transform();
    return transform();
}
