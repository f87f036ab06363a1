#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BrivoExtension::Animation {

/// Named multicast callbacks without arguments. Callbacks are removed by the id that
/// RegisterEvent returned (C++ callables have no identity to compare).
class Observer {
public:
    using Callback = std::function<void()>;

    int RegisterEvent(const std::string& eventName, Callback callback);
    void UnregisterEvent(const std::string& eventName, int id);
    void ClearEvents() { events_.clear(); }
    /// Runs the name's callbacks, if any (over a snapshot: a callback may unregister itself).
    void PatchEvent(const std::string& eventName);
    bool HasEvent(const std::string& eventName) const;

private:
    std::map<std::string, std::vector<std::pair<int, std::shared_ptr<Callback>>>> events_;
    int nextId_ = 1;
};

} // namespace BrivoExtension::Animation
