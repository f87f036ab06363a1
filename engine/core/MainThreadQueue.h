#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work posted from any thread (audio callbacks, web replies, service callbacks) that runs
/// on the main thread at the start of the next frame, in posting order.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    /// Runs what was posted before the call; work posted meanwhile waits for the next drain.
    void Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace engine
