#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Routine;

/// What the innermost running routine of a chain is waiting for.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, Until, NextFrame };
    Kind kind = Kind::None;
    double until = 0.0;
    std::function<bool()> predicate;
};

/// Shared by all routines of one chain (a started routine and the ones it awaits).
struct RoutineChain {
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    bool finished = false;
    std::exception_ptr error;
};

/// A waiting routine: a C++20 coroutine that `co_await`s `Wait::...` objects or other routines.
/// Created suspended; a host component starts it with `StartRoutine`.
///
/// How a routine is written here, everywhere:
///   struct LoadingRoutines {                        // or a function in an unnamed namespace
///       static engine::Routine FadeOut(engine::Ref<LoadingGUI> self, float seconds) {
///           co_await engine::Wait::RealSeconds(seconds);
///           LoadingGUI* gui = self.Get();            // after every wait: the owner may be gone
///           if (!gui) co_return;
///           gui->Hide();
///       }
///   };
///   StartRoutine(LoadingRoutines::FadeOut(engine::Ref<LoadingGUI>(this), 0.5f));
/// - The routine is a static member of a `<Owner>Routines` struct (a friend when it needs private
///   state) or a free function, never a member coroutine: a member coroutine would capture `this`.
/// - The owner comes in as an `engine::Ref<T>` (never a raw pointer or a captured `this`) and is
///   read again after every `co_await`. Stopping with the host covers the host only; the Ref also
///   covers a routine hosted elsewhere and an owner destroyed within the frame.
/// - Anything else it touches later is a `Ref` too, or a callback that holds one.
/// - "Wait, then call" needs no routine of its own: `engine::DelayThen`.
class Routine {
public:
    struct promise_type {
        RoutineChain* chain = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    p.chain->leaf = p.continuation;
                    return p.continuation;
                }
                p.chain->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (chain) chain->error = std::current_exception();
        }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }

    /// Awaiting another routine runs it inside this chain; resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& child = handle_.promise();
        child.chain = parent.promise().chain;
        child.continuation = parent;
        child.chain->leaf = handle_;
        child.chain->wait = {};
        return handle_;
    }
    void await_resume() const {}

    std::coroutine_handle<promise_type> Handle() const { return handle_; }

private:
    std::coroutine_handle<promise_type> handle_;
};

namespace Wait {

struct Awaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) noexcept {
        h.promise().chain->leaf = h;
        h.promise().chain->wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

/// Game seconds (scaled; stands still while the time scale is 0).
Awaiter Seconds(double seconds);
/// Real seconds (unscaled; goes on while the game is paused).
Awaiter RealSeconds(double seconds);
Awaiter UntilPredicate(std::function<bool()> predicate);
Awaiter WhilePredicate(std::function<bool()> predicate);

// GCC 12 destroys a temporary with a destructor twice when it sits inside a co_await
// expression, so a lambda written in place there may capture only trivially destructible
// things (pointers, numbers). Keep a predicate that holds more in a local and pass that.
// The same goes for a lambda or a braced aggregate passed in place to an awaited routine
// (`co_await Run([p] {...})`, `co_await Run({a, b})`); a std::string or shared_ptr built by a
// call or constructor there is fine.
template <class F> constexpr void CheckPredicateTemporary() {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "a predicate passed as a temporary must be trivially destructible (GCC 12 co_await bug): "
                  "store it in a local first");
}

/// Until the predicate holds, checked once a frame (not checked at the await itself).
template <class F> Awaiter Until(F&& predicate) {
    CheckPredicateTemporary<F>();
    return UntilPredicate(std::function<bool()>(std::forward<F>(predicate)));
}
/// While the predicate holds.
template <class F> Awaiter While(F&& predicate) {
    CheckPredicateTemporary<F>();
    return WhilePredicate(std::function<bool()>(std::forward<F>(predicate)));
}
/// The next frame's routine point.
Awaiter NextFrame();

} // namespace Wait

/// Waits `seconds` of game time, then calls `then`. Started on a host, so `then` never runs
/// once the host is gone.
Routine DelayThen(double seconds, std::function<void()> then);
} // namespace engine
