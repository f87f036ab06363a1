/*
 * Runs a sea-floor creature from its slot to its capture. Being catchable switches its progress
 * point on; a completed point hands the creature to the collector's diver component, and capture
 * frees the slot and recycles the object. Catchability is worked out again on Init and on each
 * level-up. The highlight follows the range events.
 */
#include "src/marine/StaticMariner.h"

#include "engine/core/GameObject.h"
#include "src/data/DataManager.h"
#include "src/marine/IMarinerDiver.h"
#include "src/marine/StaticMarinerContainer.h"
#include "src/player/triggers/ObjectTrigger.h"
#include "src/player/triggers/ProgressPoint.h"
#include "src/ui/IHighlightAnimation.h"

namespace {

/// The highlight pulses when its object carries the animation, else it is simply shown or hidden.
void Highlight(const engine::Ref<engine::GameObject>& h, bool on) {
    engine::GameObject* g = h.Get();
    if (!g) return;
    if (auto* anim = g->GetComponent<IHighlightAnimation>()) {
        if (on)
            anim->TurnOn(nullptr);
        else
            anim->TurnOff(nullptr);
        return;
    }
    g->SetActive(on);
}

} // namespace

void StaticMariner::GetNeccessaryComponents() {
    Mariner::GetNeccessaryComponents();
    // Searched before RegisterEvents runs, which subscribes to this point.
    if (!progressPoint) progressPoint.Reset(GetComponentInChildren<ProgressPoint>(true));
}

void StaticMariner::SetData(std::shared_ptr<MarinerData> value) {
    Mariner::SetData(value);
    if (!value) return;
    // The search can return this creature itself, and passing the data back to it would recurse
    // without end.
    for (IMarinerDataReceiver* r : gameObject().GetComponentsInChildren<IMarinerDataReceiver>(true))
        if (r != static_cast<IMarinerDataReceiver*>(this)) r->SetData(value);
}

void StaticMariner::Init() {
    if (ObjectTrigger* r = playerTrigger.Get()) r->Active(true);
    Active(Data() && Data()->CanCatch());
}

void StaticMariner::RegisterEvents() {
    Mariner::RegisterEvents();
    // A level gained can unlock this kind, so a creature already resting in its slot becomes
    // collectable without being spawned again.
    levelUp_ = DataManager::OnLevelUp.Subscribe([this] { Active(Data() && Data()->CanCatch()); });
    if (ProgressPoint* p = progressPoint.Get())
        progress_ =
            p->OnCompleteProgress.Subscribe([this](engine::GameObject* collector) { OnCompleteProgress(collector); });
}

void StaticMariner::Active(bool value) {
    Mariner::Active(value);
    if (ProgressPoint* p = progressPoint.Get()) p->Active(value);
}

void StaticMariner::SetContainer(StaticMarinerContainer* value) {
    // The old slot is emptied first, so the creature is never held by two slots. Passing null just
    // takes it out of its slot.
    if (StaticMarinerContainer* old = container.Get()) old->RemoveCurrent();
    container.Reset(value);
    if (value) value->Store(this);
}

void StaticMariner::OnCompleteProgress(engine::GameObject* collector) {
    // Only the diver completes this point (scene layers keep everyone else out).
    if (!collector || !collector->CompareTag("Player")) return;
    // Switched off before the dive is requested, so the point is inactive by the time the diver
    // takes over.
    Active(false);
    if (auto* diver = collector->GetComponent<IMarinerDiver>())
        diver->Dive(this);
    else
        Active(Data() && Data()->CanCatch()); // nobody to dive: stay collectable
    Highlight(highlighter, false);
}

void StaticMariner::OnPlayerGetInRange(engine::GameObject* fisherman) {
    Mariner::OnPlayerGetInRange(fisherman);
    Highlight(highlighter, true);
}

void StaticMariner::OnPlayerGetOutRange(engine::GameObject* fisherman) {
    Mariner::OnPlayerGetOutRange(fisherman);
    Highlight(highlighter, false);
}

// Listeners run first and can still read Container(); after that the slot is released and the
// object recycled.
void StaticMariner::BeCatched() {
    Mariner::BeCatched();
    if (StaticMarinerContainer* c = container.Get()) c->RemoveCurrent();
    container.Reset();
    Recyle();
}
