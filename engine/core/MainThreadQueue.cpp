/*
 * Passes closures from posting threads to the thread that drains, through one mutex-guarded list.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // Locked only for the swap: work runs unlocked, so it may call Post itself without
        // deadlocking.
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& w : batch) {
        try {
            w();
        } catch (const std::exception& e) {
            Log::Errorf("Main-thread work failed: {}", e.what());
        }
    }
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace engine
