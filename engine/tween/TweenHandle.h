#pragma once

#include "engine/tween/TweenRunner.h"

#include <functional>
#include <utility>

namespace engine {

/// Weak handle to a tween or sequence. Copies share the tween; a handle outliving its tween
/// (or its world) reads inactive and every call on it does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenRunner& runner, TweenId id) : runner_(&runner), serial_(runner.Serial()), id_(id) {}

    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Stops where it is; OnComplete never runs. With `complete`, behaves as Complete().
    void Kill(bool complete = false);
    /// Jumps to the end, runs OnComplete, then dies.
    void Complete();
    void Pause();
    void Play();
    /// One round, without delay or loops.
    float Duration() const;
    /// Seconds played since the start (loops included, delay excluded).
    float Elapsed() const;
    int CompletedLoops() const;

    TweenId Id() const { return id_; }
    /// The owning runner, or null once it is gone.
    TweenRunner* Runner() const { return TweenRunner::Find(runner_, serial_); }

protected:
    TweenRunner* runner_ = nullptr;
    std::uint32_t serial_ = 0;
    TweenId id_;
};

/// The chainable settings shared by tweens and sequences: `Tween::To(...).SetEase(Ease::OutBack).SetDelay(1)`.
template <class Self> class TweenOptions : public TweenHandle {
public:
    TweenOptions() = default;
    TweenOptions(TweenRunner& runner, TweenId id) : TweenHandle(runner, id) {}

    Self& SetEase(Ease ease) {
        return Do([&](TweenRunner& r) { r.SetEase(id_, ease); });
    }
    /// Waits this long before starting; start values are read when it starts.
    Self& SetDelay(float seconds) {
        return Do([&](TweenRunner& r) { r.SetDelay(id_, seconds); });
    }
    /// `count` rounds in all (-1 forever).
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Do([&](TweenRunner& r) { r.SetLoops(id_, count, type); });
    }
    /// Unscaled tweens follow real time and keep running while the time scale is 0.
    Self& SetUpdate(bool unscaled) {
        return Do([&](TweenRunner& r) { r.SetUnscaled(id_, unscaled); });
    }
    /// Kill-by-target finds the tween through this object; its destruction ends the tween quietly.
    Self& SetTarget(const Object* target) {
        return Do([&](TweenRunner& r) { r.SetTarget(id_, target); });
    }
    Self& OnComplete(std::function<void()> fn) {
        return Do([&](TweenRunner& r) { r.SetOnComplete(id_, std::move(fn)); });
    }
    /// After every applied step.
    Self& OnUpdate(std::function<void()> fn) {
        return Do([&](TweenRunner& r) { r.SetOnUpdate(id_, std::move(fn)); });
    }
    /// When it dies by kill or completion (not by its target's destruction).
    Self& OnKill(std::function<void()> fn) {
        return Do([&](TweenRunner& r) { r.SetOnKill(id_, std::move(fn)); });
    }

private:
    template <class F> Self& Do(F&& f) {
        if (TweenRunner* r = Runner()) f(*r);
        return static_cast<Self&>(*this);
    }
};

} // namespace engine
