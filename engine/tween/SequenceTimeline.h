#pragma once

#include "engine/tween/TweenRunner.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

/// The children of one tween sequence laid out in time, and the cursor that plays them round after
/// round. Callback children fire here; tween children are handed to a Player (the runner) with their
/// local time. The sequence's clock (position, loops) stays in the runner's slot and is lent per seek.
class SequenceTimeline {
public:
    using Callback = std::function<void()>;

    /// Moves the tween children the cursor passes.
    class Player {
    public:
        /// Plays tween `id` at `inner` seconds past its own delay (negative while still in it).
        /// `begun` is the child's start flag, kept by the timeline for the runner to set;
        /// `reachedEnd` holds on the step that takes the child to its end.
        virtual void PlayTween(TweenId id, float inner, bool& begun, bool reachedEnd, bool callbacks) = 0;
        /// False once the sequence itself died in a callback: the seek stops.
        virtual bool SequenceAlive() const = 0;

    protected:
        ~Player() = default;
    };

    /// Adds a tween child lasting `span` seconds (its delay included) at `time`; returns where it ends.
    float Insert(float time, TweenId child, float delay, float span);
    /// Adds a callback at `time`; returns that time.
    float InsertCallback(float time, Callback fn);
    /// Start time of the child added last, for joining the next one to it.
    float LastStart() const { return lastStart_; }
    /// Empties the timeline for reuse by another sequence.
    void Clear();

    /// The sequence's own clock, kept in its runner slot.
    struct Clock {
        float& position; ///< seconds played, loops included
        int& loopBase;   ///< rounds folded out of `position` for endless loops
        float duration;  ///< one round
        int loops;       ///< rounds in all; -1 forever
        bool yoyo;       ///< every other round backwards
    };

    /// Moves the sequence to `position` seconds (loops included), playing the rounds on the way;
    /// true when its last round has ended. Callbacks fire only with `callbacks`.
    bool SeekRounds(const Clock& clock, float position, bool callbacks, Player& player);
    /// Jumps to the end of the round in progress (its start when a yoyo round runs backwards).
    void SeekRoundEnd(const Clock& clock, Player& player);

    /// Calls `fn(TweenId)` for each tween child, in order; children added meanwhile are visited too.
    template <class Fn> void ForEachTween(Fn&& fn) const {
        for (std::size_t k = 0; k < children_.size(); ++k)
            if (!children_[k].callback) fn(children_[k].id);
    }

private:
    struct Child {
        float start = 0.0f;
        float delay = 0.0f;
        float span = 0.0f;
        TweenId id;
        Callback callback;       // set for callback entries (no tween)
        float lastLocal = -1.0f; // -1: not reached in this round
        bool begun = false;
    };

    /// Moves the cursor to `target` seconds into the round: going forwards it plays every child it
    /// reaches, going back it rewinds them quietly.
    void Seek(float target, bool callbacks, Player& player);
    void Play(Child& c, float local, bool callbacks, Player& player);
    bool Backwards(const Clock& clock, int round) const { return clock.yoyo && ((round + clock.loopBase) & 1); }

    std::deque<Child> children_; // stable entries: callbacks may append mid-seek
    float lastStart_ = 0.0f;
    float cursor_ = 0.0f; // timeline time last sought to
    int round_ = 0;       // rounds the cursor has played, less those folded away
};

} // namespace engine
