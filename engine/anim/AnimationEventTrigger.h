#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// Relays clip events of the Animator on the same object to listeners by name.
/// Events arrive whether or not the model is visible.
class AnimationEventTrigger : public Component {
public:
    /// Every relayed event, with its name.
    Event<const std::string&> OnEvent;

    /// Calls `listener` each time the event `name` is raised, for as long as the token lives.
    [[nodiscard]] Subscription AddListener(const std::string& name, std::function<void()> listener);
    /// Drops every listener of `name` (their tokens become no-ops).
    void RemoveListeners(const std::string& name);
    void ClearListeners();
    bool HasListeners(std::string_view name) const;
    /// Runs the listeners of `name`, then OnEvent; unknown names only reach OnEvent.
    void Raise(const std::string& name);

private:
    std::unordered_map<std::string, std::unique_ptr<Event<>>> listeners_;
};

} // namespace engine
