/*
 * Keeps a list of callbacks for each event name and runs them in the order they were registered.
 * One counter numbers the callbacks of all events.
 */
#include "src/core/Observer.h"

namespace BrivoExtension::Animation {

int Observer::RegisterEvent(const std::string& eventName, Callback callback) {
    int id = nextId_++;
    events_[eventName].emplace_back(id, std::make_shared<Callback>(std::move(callback)));
    return id;
}

void Observer::UnregisterEvent(const std::string& eventName, int id) {
    auto it = events_.find(eventName);
    if (it == events_.end()) return;
    std::erase_if(it->second, [id](auto& p) { return p.first == id; });
}

void Observer::PatchEvent(const std::string& eventName) {
    auto it = events_.find(eventName);
    if (it == events_.end() || it->second.empty()) return;
    // The copy shares ownership of the callbacks, so one that unregisters itself stays alive while
    // it runs.
    auto snapshot = it->second;
    for (auto& [id, cb] : snapshot)
        if (*cb) (*cb)();
}

bool Observer::HasEvent(const std::string& eventName) const {
    auto it = events_.find(eventName);
    // Unregistering can leave an empty list behind, so finding the name is not enough.
    return it != events_.end() && !it->second.empty();
}

} // namespace BrivoExtension::Animation
