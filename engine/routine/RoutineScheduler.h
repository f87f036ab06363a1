#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
struct TimeState;

/// Runs the waiting routines of one world, once a frame after Update.
/// A wait never ends in the frame it started: the earliest resume is the next frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine now up to its first wait, hosted on `host`.
    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopHost(const Component& host);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const { return entries_.size(); }

    /// Resumes every routine whose wait is over.
    void Tick();

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> host;
        const Component* hostPtr = nullptr;
        Routine root;
        RoutineChain chain;
        long long waitFrame = 0;
        bool stopped = false;
    };

    void Resume(Entry& e);
    bool Ready(Entry& e) const;
    void Sweep();

    const TimeState& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    Entry* running_ = nullptr;
    int tickDepth_ = 0;
};

} // namespace engine
