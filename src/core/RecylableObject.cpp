/*
 * Marks an object as in use on spawn and returns it to the pool on Recyle, by hand or through a
 * delayed routine. Without a pool the object is destroyed instead.
 */
#include "src/core/RecylableObject.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "src/core/PoolObjects.h"

namespace BrivoExtension::Common {
namespace {

engine::Routine AutoRecyle(engine::Ref<RecylableObject> self, float delay) {
    co_await engine::Wait::Seconds(delay);
    // The object may be destroyed during the wait, so the Ref is resolved only now.
    if (RecylableObject* o = self.Get()) o->Recyle();
}

} // namespace

void RecylableObject::OnSpawn() {
    isAvailabe = true;
    gameObject().BumpSpawnGeneration();
    if (isAutoRecyle) StartRoutine(AutoRecyle(engine::Ref<RecylableObject>(this), timeAutoRecyle));
}

void RecylableObject::Recyle() {
    if (!isAvailabe) return;
    // Cleared before the hand-over, so a nested Recyle returns at once.
    isAvailabe = false;
    if (PoolObjects* pool = PoolObjects::Ins()) {
        pool->DestroyObject(this);
    } else {
        engine::Log::Warningf("No object pool for '{}'; destroying it", gameObject().Name());
        GetWorld().Destroy(&gameObject());
    }
}

} // namespace BrivoExtension::Common
