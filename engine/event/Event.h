#pragma once

#include "engine/event/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Multicast event. Dispatch runs over a snapshot: handlers added during a dispatch
/// wait for the next one, handlers removed during it are skipped at once (their owner
/// may be gone). Raising the event again from inside a handler is allowed.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a handler that lives as long as the returned token.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), false, false});
        state_->slots.push_back(slot);
        std::weak_ptr<State> weak = state_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weak, weakSlot] {
            auto s = weak.lock();
            auto sl = weakSlot.lock();
            if (!s || !sl) return;
            sl->removed = true;
            std::erase(s->slots, sl);
        });
    }

    /// Adds a handler that runs at the next dispatch only, then clears itself.
    void SubscribeOnce(Handler handler) {
        state_->slots.push_back(std::make_shared<Slot>(Slot{std::move(handler), false, true}));
    }

    void Invoke(Args... args) const {
        auto snapshot = state_->slots;
        for (auto& slot : snapshot) {
            if (slot->removed) continue;
            if (slot->once) {
                slot->removed = true;
                std::erase(state_->slots, slot);
            }
            slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t HandlerCount() const { return state_->slots.size(); }
    /// Drops every handler (their tokens become no-ops).
    void Clear() {
        for (auto& s : state_->slots)
            s->removed = true;
        state_->slots.clear();
    }

private:
    struct Slot {
        Handler handler;
        bool removed;
        bool once;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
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
