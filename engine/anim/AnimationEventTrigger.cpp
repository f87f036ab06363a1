/*
 * Keeps one event per name, created when its first listener is added, and raises it before the
 * general OnEvent.
 */
#include "engine/anim/AnimationEventTrigger.h"

namespace engine {

Subscription AnimationEventTrigger::AddListener(const std::string& name, std::function<void()> listener) {
    auto& slot = listeners_[name];
    if (!slot) slot = std::make_unique<Event<>>();
    return slot->Subscribe(std::move(listener));
}

// Empties the event but keeps its slot in the map, so a later AddListener reuses it.
void AnimationEventTrigger::RemoveListeners(const std::string& name) {
    if (auto it = listeners_.find(name); it != listeners_.end()) it->second->Clear();
}

void AnimationEventTrigger::ClearListeners() {
    for (auto& [name, event] : listeners_)
        event->Clear();
}

bool AnimationEventTrigger::HasListeners(std::string_view name) const {
    // A slot can outlive its listeners, so finding the name is not enough.
    for (auto& [n, event] : listeners_)
        if (n == name) return event->HandlerCount() > 0;
    return false;
}

void AnimationEventTrigger::Raise(const std::string& name) {
    if (auto it = listeners_.find(name); it != listeners_.end()) it->second->Invoke();
    OnEvent.Invoke(name);
}

} // namespace engine
