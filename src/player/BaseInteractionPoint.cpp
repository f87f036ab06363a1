/*
 * Turns an unlockable object into a point that lights up while the player stands in its trigger.
 * Awake wires the trigger's enter and exit events to virtual handlers, which subclasses can
 * override to add their own reaction.
 */
#include "src/player/BaseInteractionPoint.h"

#include "engine/core/GameObject.h"
#include "src/player/PlayerTrigger.h"
#include "src/ui/IHighlightAnimation.h"

namespace {
IHighlightAnimation* HighlightOn(const engine::Ref<engine::GameObject>& g) {
    // Null covers both a missing object and one without the animation, so callers need one check.
    return g ? g->GetComponent<IHighlightAnimation>() : nullptr;
}
} // namespace

void BaseInteractionPoint::Awake() {
    LockedFeature::Awake();
    if (!trigger) trigger.Reset(GetComponent<PlayerTrigger>());
    if (!trigger) return;
    subscriptions_.push_back(trigger->OnEnter.Subscribe([this](Player& p) { OnPlayerEnter(p); }));
    subscriptions_.push_back(trigger->OnExit.Subscribe([this](Player& p) { OnPlayerExit(p); }));
}

void BaseInteractionPoint::OnPlayerEnter(Player&) {
    if (auto* h = HighlightOn(highlighter)) h->TurnOn(nullptr);
}

void BaseInteractionPoint::OnPlayerExit(Player&) {
    if (auto* h = HighlightOn(highlighter)) h->TurnOff(nullptr);
}
