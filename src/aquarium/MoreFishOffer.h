#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
}

/// Opens the extra-fish screen and makes sure its answer comes exactly once: the chosen count,
/// or 0 when the screen closes without a choice or cannot be opened at all.
class MoreFishOffer {
public:
    static constexpr const char* kScreenName = "MoreFishGUI";
    using Answer = std::function<void(int count)>;

    /// Opens the screen with [name, avatar, callback taking the count]. The close watch runs
    /// on `host`; without a running host the answer can only come from the screen.
    static void Open(engine::Component& host, const std::string& name, const std::string& avatar, Answer answer);

private:
    static bool ScreenOpen();
};
