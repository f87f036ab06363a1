/*
 * Turns step events of the walk animation into pooled prints: Start registers Print under
 * eventKey, and OnDestroy takes that registration back. The callback holds a bare this, so it must
 * be gone before the printer is.
 */
#include "src/player/FootPrinter.h"

#include "engine/core/GameObject.h"
#include "src/core/AnimationEventTrigger.h"
#include "src/core/PoolObjects.h"
#include "src/player/FootPrint.h"

void FootPrinter::Start() {
    if (auto* t = trigger.Get()) eventId_ = t->RegisterEvent(eventKey, [this] { Print(); });
}

void FootPrinter::OnDestroy() {
    if (auto* t = trigger.Get(); t && eventId_) t->UnregisterEvent(eventKey, eventId_);
}

void FootPrinter::Print() {
    // While inactive the pacing caller is not even asked.
    if (!isActiving || !caller.Call()) return;
    auto* pool = BrivoExtension::Common::PoolObjects::Ins();
    FootPrint* tpl = footPrintPrefab.Get();
    if (!pool || !tpl) return;
    engine::GameObject* at = printPos.Get();
    const glm::vec3 p = at ? at->transform().Position() : transform().Position();
    if (FootPrint* print = pool->SpawnObject(tpl, p, nullptr)) print->transform().SetRotation(transform().Rotation());
}
