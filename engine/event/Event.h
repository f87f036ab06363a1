#pragma once

#include "engine/event/Subscription.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Multicast event. A dispatch calls the handlers there were when it began: handlers added
/// during it wait for the next one, handlers removed during it are skipped at once (their owner
/// may be gone), and so is everything after a handler destroys the event itself. Raising the
/// event again from inside a handler is allowed. Raising allocates nothing.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    ~Event() {
        state_->RemoveAll();
        // Destroyed by one of its own handlers: the dispatch still walks the state, and frees it.
        if (state_->depth > 0) state_->orphan = std::move(state_);
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a handler that lives as long as the returned token.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = state_->Add(std::move(handler), false);
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    /// Adds a handler that runs at the next dispatch only, then clears itself.
    void SubscribeOnce(Handler handler) { state_->Add(std::move(handler), true); }

    void Invoke(Args... args) const {
        // Only `state` from here on: a handler may destroy this event.
        State& state = *state_;
        Dispatch dispatch(state);
        const std::size_t count = state.slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Indexed afresh each time: a handler that subscribes may grow the vector.
            Slot* slot = state.slots[i].get();
            if (!slot || slot->removed) continue;
            if (slot->once) state.Retire(*slot);
            slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t HandlerCount() const { return state_->live; }
    /// Drops every handler (their tokens become no-ops).
    void Clear() { state_->RemoveAll(); }

private:
    struct Slot {
        Handler handler;
        std::uint64_t id;
        bool removed;
        bool once;
    };

    // Slots are boxed so a running handler stays put while others subscribe. Removed slots stay
    // in place, marked, until the outermost dispatch ends: erasing one could destroy the handler
    // that is running, or shift the indices a dispatch further up the stack is walking.
    struct State {
        std::vector<std::unique_ptr<Slot>> slots;
        std::shared_ptr<State> orphan; // set when the event died during a dispatch
        std::uint64_t nextId = 1;
        std::size_t live = 0;
        int depth = 0;
        bool dirty = false;

        std::uint64_t Add(Handler handler, bool once) {
            slots.push_back(std::make_unique<Slot>(Slot{std::move(handler), nextId, false, once}));
            ++live;
            return nextId++;
        }
        void Remove(std::uint64_t id) {
            auto it = std::find_if(slots.begin(), slots.end(), [id](const auto& s) { return s && s->id == id; });
            if (it != slots.end()) Retire(**it);
        }
        void Retire(Slot& slot) {
            if (slot.removed) return;
            slot.removed = true;
            --live;
            dirty = true;
            SweepUnlessDispatching();
        }
        void RemoveAll() {
            for (auto& s : slots)
                if (s) s->removed = true;
            live = 0;
            dirty = true;
            SweepUnlessDispatching();
        }
        void SweepUnlessDispatching() {
            if (depth > 0) return;
            Enter();
            Leave();
        }
        void Enter() { ++depth; }
        // The last one out sweeps the removed slots and, if the event died meanwhile, frees the state.
        void Leave() {
            if (depth == 1 && dirty) Sweep();
            if (--depth == 0 && orphan) {
                std::shared_ptr<State> last = std::move(orphan); // frees *this on the way out
            }
        }
        // Runs inside a dispatch (depth > 0), so a dying handler's captures may unsubscribe,
        // subscribe or raise without the vector moving under them.
        void Sweep() {
            dirty = false;
            std::size_t keep = 0;
            for (std::size_t i = 0; i < slots.size(); ++i)
                if (slots[i] && !slots[i]->removed) std::swap(slots[keep++], slots[i]);
            const std::size_t end = slots.size();
            for (std::size_t i = keep; i < end; ++i)
                slots[i].reset();
            slots.erase(slots.begin() + std::ptrdiff_t(keep), slots.begin() + std::ptrdiff_t(end));
        }
    };

    class Dispatch {
    public:
        explicit Dispatch(State& s) : s_(s) { s_.Enter(); }
        ~Dispatch() { s_.Leave(); }
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;

    private:
        State& s_;
    };

    std::shared_ptr<State> state_;
};

/// A callback that may run once: it is cleared before it is called, so a callback that
/// sets a new one from inside itself keeps the new one.
template <class... Args> class CallOnce {
public:
    CallOnce() = default;
    CallOnce(std::function<void(Args...)> f) : fn_(std::move(f)) {}
    CallOnce& operator=(std::function<void(Args...)> f) {
        fn_ = std::move(f);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    /// Runs and clears the callback; returns false when none was set.
    bool operator()(Args... args) {
        if (!fn_) return false;
        auto f = std::exchange(fn_, nullptr);
        f(args...);
        return true;
    }
    void Reset() { fn_ = nullptr; }

private:
    std::function<void(Args...)> fn_;
};

} // namespace engine
