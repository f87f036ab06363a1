/*
 * Keeps a sequence's children with their start times and moves a cursor over them, one round at a
 * time. SeekRounds turns total played time into a round and a time within it, finishing any rounds
 * passed on the way; Seek then plays or rewinds the children between the old and new cursor, and
 * Play fires a callback or passes a tween to the player. Each child's lastLocal records how far it
 * got in the current round, which is what stops it from ending twice.
 */
#include "engine/tween/SequenceTimeline.h"

#include <algorithm>

namespace engine {

float SequenceTimeline::Insert(float time, TweenId child, float delay, float span) {
    Child entry;
    entry.start = std::max(0.0f, time);
    entry.delay = delay;
    entry.span = span;
    entry.id = child;
    children_.push_back(std::move(entry));
    lastStart_ = std::max(0.0f, time);
    // The end is measured from the clamped start: time -1 with span 2 is placed at 0 and returns
    // 2.
    return lastStart_ + children_.back().span;
}

float SequenceTimeline::InsertCallback(float time, Callback fn) {
    // The span stays 0, so the entry ends the moment it is reached. lastStart_ is left alone, so a
    // later join still lines up with the last tween and not with this callback.
    Child entry;
    entry.start = std::max(0.0f, time);
    entry.callback = std::move(fn);
    children_.push_back(std::move(entry));
    return children_.back().start;
}

void SequenceTimeline::Clear() {
    children_.clear();
    lastStart_ = 0.0f;
    cursor_ = 0.0f;
    round_ = 0;
}

bool SequenceTimeline::SeekRounds(const Clock& clock, float position, bool callbacks, Player& player) {
    const float d = clock.duration;
    const int loops = clock.loops;
    clock.position = position;
    // An empty round cannot be divided into, so everything is played once at time 0 and the
    // sequence ends, whatever its loop count.
    if (d <= 0.0f) {
        Seek(0.0f, callbacks, player);
        return true;
    }
    // Converts time within a round to a cursor position: in a backward round of 2 seconds, t = 0.5
    // becomes 1.5.
    auto timeline = [&](int round, float t) { return Backwards(clock, round) ? d - t : t; };
    int target;
    float t;
    bool finished = false;
    if (loops > 0 && position >= d * float(loops)) {
        target = loops - 1;
        t = d;
        finished = true;
    } else {
        target = std::max(0, int(position / d));
        // Keeps position small in endless loops, since a growing float loses precision. Only
        // rounds already played are folded, and loopBase takes them over so yoyo direction is
        // unchanged. With d = 2, position 7 and round_ 3, two rounds fold away, leaving position
        // 3, round 1 and t = 1.
        if (loops < 0 && target >= 2 && round_ >= 2) {
            int fold = (std::min(target, round_) / 2) * 2;
            clock.position -= float(fold) * d;
            clock.loopBase += fold;
            round_ -= fold;
            target -= fold;
        }
        t = std::min(d, clock.position - float(target) * d);
    }
    // A long step must not skip rounds, so each is played to its end first. Without yoyo the
    // cursor then returns quietly to 0, which rearms the children; with yoyo the next round starts
    // where this one stopped. From round 0 with d = 1, position 2.5 seeks 1, 0, 1, 0, 0.5.
    while (round_ < target) {
        Seek(timeline(round_, d), callbacks, player);
        ++round_;
        if (!clock.yoyo) Seek(0.0f, false, player);
        if (!player.SequenceAlive()) return false;
    }
    Seek(timeline(round_, t), callbacks, player);
    return finished;
}

void SequenceTimeline::SeekRoundEnd(const Clock& clock, Player& player) {
    Seek(Backwards(clock, round_) ? 0.0f : clock.duration, true, player);
}

void SequenceTimeline::Seek(float target, bool callbacks, Player& player) {
    const float from = cursor_;
    cursor_ = target;
    // Equal counts as forwards, so a first seek to 0 still plays the children that start at 0.
    if (target >= from) {
        for (std::size_t k = 0; k < children_.size(); ++k) {
            Child& c = children_[k];
            if (c.start > target || c.lastLocal >= c.span) continue;
            // Time is capped at the span, so a child passed in one big step still lands on its
            // end: start 1, span 2 and target 5 gives 2.
            Play(c, std::min(target - c.start, c.span), callbacks, player);
        }
        return;
    }
    // Rewinding runs in reverse so that, where children move the same property, the earliest one
    // has the last word.
    for (std::size_t k = children_.size(); k-- > 0;) {
        Child& c = children_[k];
        if (c.lastLocal < 0.0f) continue;
        if (c.callback) {
            // Passing a callback backwards only rearms it for the next forward pass.
            if (target < c.start) c.lastLocal = -1.0f;
            continue;
        }
        const float local = std::clamp(target - c.start, 0.0f, c.span);
        if (c.lastLocal > 0.0f || local > 0.0f) Play(c, local, false, player);
        if (local <= 0.0f) c.lastLocal = -1.0f;
    }
    // Needed for callbacks at time 0, which the test above never rearms because the target cannot
    // be below their start.
    if (target <= 0.0f)
        for (auto& c : children_)
            c.lastLocal = -1.0f;
}

void SequenceTimeline::Play(Child& c, float local, bool callbacks, Player& player) {
    // True only on the step that crosses the end, so a child's completion is reported once per
    // pass.
    const bool reachedEnd = local >= c.span && c.lastLocal < c.span;
    c.lastLocal = local;
    if (c.callback) {
        if (reachedEnd && callbacks) c.callback();
        return;
    }
    // With a delay of 0.5, a local time of 0.2 is passed as -0.3, meaning the tween is still
    // waiting.
    player.PlayTween(c.id, local - c.delay, c.begun, reachedEnd, callbacks);
}

} // namespace engine
