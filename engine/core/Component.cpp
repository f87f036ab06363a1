/*
 * Forwards a component's calls to its owning object and that object's world, so a component must
 * be attached through GameObject::AttachComponent before use.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::GetWorld() const {
    World* w = owner_->GetWorld();
    // An owner outside a world falls back to the current one, which must exist because the pointer
    // is dereferenced.
    return w ? *w : *World::Current();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

bool Component::IsActiveAndEnabled() const {
    return live_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->InWorld() || !owner_->ActiveInHierarchy() || destroying_) {
        Log::Warningf("Routine couldn't be started because the game object '{}' is inactive", owner_->Name());
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (World* w = owner_->GetWorld()) w->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (World* w = owner_->GetWorld()) w->Routines().StopHost(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // enabled_ is already updated here, so IsEnabledSelf gives the new value during the call;
    // outside a world only the flag changes.
    if (World* w = gameObject().GetWorld()) w->OnBehaviourEnabled(*this, enabled);
}

} // namespace engine
