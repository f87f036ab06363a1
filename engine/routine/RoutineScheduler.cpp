/*
 * Drives coroutine chains from the frame loop. Start runs a routine up to its first wait, and Tick
 * later resumes the leaf of a chain once its wait is over. Stopping only sets a flag; Sweep frees
 * flagged entries, and only while tickDepth_ is 0, so that no frame is destroyed while it is
 * executing.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->host.Reset(&host);
    e->hostPtr = &host;
    e->root = std::move(routine);
    e->root.Handle().promise().chain = &e->chain;
    e->chain.leaf = e->root.Handle();
    // The routine may start others during Resume and make entries_ reallocate; the Entry is on the
    // heap, so this reference stays good.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    RoutineHandle handle{ref.id};
    Resume(ref);
    if (tickDepth_ == 0) Sweep();
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    Entry* outer = running_;
    running_ = &e;
    ++tickDepth_;
    e.chain.wait = {};
    e.chain.leaf.resume();
    --tickDepth_;
    running_ = outer;
    // Taken after the resume, so a wait begun in frame 10 is first tested in frame 11.
    e.waitFrame = time_.frameCount;
    if (e.chain.error) {
        try {
            std::rethrow_exception(e.chain.error);
        } catch (const std::exception& ex) {
            Log::Errorf("Routine failed: {}", ex.what());
        } catch (...) {
            Log::Error("Routine failed");
        }
        e.stopped = true;
    }
    if (e.chain.finished) e.stopped = true;
}

bool RoutineScheduler::Ready(Entry& e) const {
    if (time_.frameCount <= e.waitFrame) return false;
    switch (e.chain.wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::GameSeconds:
        // The tolerance absorbs rounding: with until at 0.1 + 0.2 = 0.30000000000000004, a clock
        // at 0.3 already counts as there.
        return time_.time + 1e-9 >= e.chain.wait.until;
    case RoutineWait::Kind::RealSeconds:
        return time_.unscaledTime + 1e-9 >= e.chain.wait.until;
    case RoutineWait::Kind::Until:
        return !e.chain.wait.predicate || e.chain.wait.predicate();
    }
    return true;
}

void RoutineScheduler::Tick() {
    ++tickDepth_;
    // Routines started during this pass land past n; they have already run to their first wait.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        Component* host = e.host.Get();
        // An inactive host ends the routine for good; activating it again does not bring the
        // routine back.
        if (!host || !host->gameObject().ActiveInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (Ready(e)) Resume(e);
    }
    --tickDepth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (tickDepth_ > 0) return;
    // Destroying a frame runs its locals' destructors, which may stop or start routines.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_)
        if (e->stopped) dead.push_back(std::move(e));
    // The moves above left null pointers. They must go before dead is cleared, because destructors
    // run there can reach entries_ again; the raised depth makes such calls flag entries without
    // sweeping.
    std::erase_if(entries_, [](auto& e) { return !e; });
    ++tickDepth_;
    dead.clear();
    --tickDepth_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_)
        if (e && e->id == handle.id) e->stopped = true;
    Sweep();
}

void RoutineScheduler::StopHost(const Component& host) {
    bool any = false;
    for (auto& e : entries_)
        if (e && e->hostPtr == &host && !e->stopped) {
            e->stopped = true;
            any = true;
        }
    if (any) Sweep();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        if (e) e->stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : entries_)
        if (e && e->id == handle.id) return !e->stopped;
    return false;
}

} // namespace engine
