/*
 * Stores a world's tweens and sequences in chunked slots and plays them from two hooks, one on
 * scaled and one on unscaled time. Advance steps the free-standing entries; children of a sequence
 * are skipped there and reached through SequencePlayer and PlayChild as its timeline seeks. A step
 * uses up the delay, checks the target, reads the start values once, renders and, at the end,
 * finishes. Killing marks a slot dead and bumps its generation, which makes old ids stale at once,
 * but the slot is reused only after the outermost Guard closes, so callbacks may kill or create
 * tweens mid-step.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceTimeline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

struct LiveRunner {
    const TweenRunner* runner;
    std::uint32_t serial;
};

std::vector<LiveRunner>& LiveRunners() {
    static std::vector<LiveRunner> runners;
    return runners;
}

std::uint32_t g_nextSerial = 1;

} // namespace

/// Frees killed slots only once no callback of this runner is on the stack, so a callback
/// may kill its own tween (or create new ones) without pulling the ground from under itself.
class TweenRunner::Guard {
public:
    explicit Guard(TweenRunner& r) : r_(r) { ++r_.depth_; }
    // Guards nest: a Kill called from OnComplete during Advance takes the depth from 1 to 2 and
    // back to 1, so the flush waits until Advance itself returns.
    ~Guard() {
        if (--r_.depth_ == 0) r_.Flush();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    TweenRunner& r_;
};

/// Lends a sequence's slot to its timeline: its clock, and the runner to play its tween children.
class TweenRunner::SequencePlayer final : public SequenceTimeline::Player {
public:
    // A nested sequence is given a single round whatever its own loop count, which matches Span,
    // where it also counts as one round.
    SequencePlayer(TweenRunner& r, std::uint32_t i)
        : r_(r), sequence_{i, r.At(i).generation},
          slot_(r.At(i)), clock_{slot_.position, slot_.loopBase, slot_.duration,
                                 (slot_.flags & kInSequence) ? 1 : slot_.loops, slot_.loopType == LoopType::Yoyo} {}

    const SequenceTimeline::Clock& Clock() const { return clock_; }

    void PlayTween(TweenId id, float inner, bool& begun, bool reachedEnd, bool callbacks) override {
        r_.PlayChild(id, inner, begun, reachedEnd, callbacks);
    }
    bool SequenceAlive() const override { return r_.Live(sequence_) != nullptr; }

private:
    TweenRunner& r_;
    TweenId sequence_;
    Slot& slot_; // chunks never move
    // Has to stay declared after slot_: members are initialized in declaration order and the clock
    // is built from the slot.
    SequenceTimeline::Clock clock_;
};

// Creates the runner on first use and hooks it up just then; later calls find the existing system,
// so a tween is not advanced twice per frame.
TweenRunner& TweenRunner::Of(World& world) {
    if (auto* r = world.GetSystem<TweenRunner>()) return *r;
    auto& r = world.AddSystem<TweenRunner>();
    r.gameHook_ = world.AddHook(Stage::AfterRoutines, 0, [&r, &world] { r.Advance(world.Clock().deltaTime, false); });
    r.unscaledHook_ =
        world.AddHook(Stage::Unscaled, 0, [&r, &world] { r.Advance(world.Clock().unscaledDeltaTime, true); });
    return r;
}

TweenRunner* TweenRunner::Current() {
    World* w = World::Current();
    return w ? &Of(*w) : nullptr;
}

// Compares the pointer with the registry without dereferencing it, since the runner may be gone.
// The serial tells apart a new runner that was allocated at the same address.
TweenRunner* TweenRunner::Find(const TweenRunner* runner, std::uint32_t serial) {
    if (!runner) return nullptr;
    for (auto& l : LiveRunners())
        if (l.runner == runner && l.serial == serial) return const_cast<TweenRunner*>(runner);
    return nullptr;
}

TweenRunner::TweenRunner() : serial_(g_nextSerial++) {
    LiveRunners().push_back({this, serial_});
}

TweenRunner::~TweenRunner() {
    // Leaves the registry first, so handles used by the destructors of captured objects below
    // already find no runner. The raised depth then keeps any Guard from flushing while the
    // storage is torn down.
    std::erase_if(LiveRunners(), [this](const LiveRunner& l) { return l.runner == this; });
    // No callbacks: the world (and whatever they captured) is going away.
    ++depth_;
    gameHook_.Reset();
    unscaledHook_.Reset();
    chunks_.clear();
    extraChunks_.clear();
}

TweenId TweenRunner::Allocate(std::uint16_t flags) {
    std::uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        // Both chunk lists grow together, so one index addresses a slot and its extra data.
        // Growing moves only the owning pointers, and references to slots stay valid.
        if (count_ == chunks_.size() * kChunkSize) {
            chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
            extraChunks_.push_back(std::make_unique<Extra[]>(kChunkSize));
        }
        i = count_++;
    }
    Slot& s = At(i);
    s.flags = std::uint16_t(flags | kAlive);
    // A tween created during Advance may land in a reused slot the loop has yet to visit. The
    // fresh mark makes the loop skip it, so it does not receive the current frame's time.
    if (advancing_ > 0) {
        s.flags |= kFresh;
        fresh_.push_back(i);
    }
    ++activeCount_;
    return {i, s.generation};
}

// The generation survives the reset, otherwise an old id could match the slot's next user. The
// closures are moved into locals and the index is returned to the free list before they are
// destroyed, so a destructor that creates a tween finds the slot already reset.
void TweenRunner::Release(std::uint32_t i) {
    Slot& s = At(i);
    std::uint32_t generation = s.generation;
    Apply apply = std::move(s.apply);
    s = Slot{};
    s.generation = generation;
    Extra& x = ExtraAt(i);
    Begin begin = std::move(x.begin);
    Callback a = std::move(x.onComplete), b = std::move(x.onUpdate), c = std::move(x.onKill);
    if (x.sequence) x.sequence->Clear();
    free_.push_back(i);
    // Captures die last: their destructors may call back into the runner.
}

// The raised depth stops a nested Guard from flushing again. Destructors run by Release may add to
// the graveyard, hence the loop by index with the size read on each pass.
void TweenRunner::Flush() {
    ++depth_;
    for (std::size_t k = 0; k < graveyard_.size(); ++k)
        Release(graveyard_[k]);
    graveyard_.clear();
    --depth_;
}

// Resolves an id or returns null. If slot 5 had generation 3 and its tween was killed, the slot
// now has 4 and the id {5, 3} no longer matches, even after reuse.
TweenRunner::Slot* TweenRunner::Live(TweenId id) {
    if (id.index >= count_) return nullptr;
    Slot& s = At(id.index);
    return (s.flags & kAlive) && s.generation == id.generation ? &s : nullptr;
}

const TweenRunner::Slot* TweenRunner::Live(TweenId id) const {
    if (id.index >= count_) return nullptr;
    const Slot& s = At(id.index);
    return (s.flags & kAlive) && s.generation == id.generation ? &s : nullptr;
}

SequenceTimeline* TweenRunner::SequenceOf(TweenId id) {
    Slot* s = Live(id);
    return s && (s->flags & kSequence) ? ExtraAt(id.index).sequence.get() : nullptr;
}

// The end is stored at once, but begin receives it by reference at the start and may replace it.
// Both closures may be empty; a negative duration becomes 0 and finishes on its first render.
TweenId TweenRunner::Create(float duration, const glm::vec4& end, Begin begin, Apply apply, bool rotation) {
    TweenId id = Allocate(rotation ? kRotation : 0);
    Slot& s = At(id.index);
    s.duration = std::max(0.0f, duration);
    s.to = end;
    s.apply = std::move(apply);
    ExtraAt(id.index).begin = std::move(begin);
    return id;
}

TweenId TweenRunner::CreateSequence() {
    TweenId id = Allocate(kSequence);
    Extra& x = ExtraAt(id.index);
    if (!x.sequence) x.sequence = std::make_unique<SequenceTimeline>();
    return id;
}

bool TweenRunner::IsActive(TweenId id) const {
    return Live(id) != nullptr;
}

bool TweenRunner::IsPlaying(TweenId id) const {
    const Slot* s = Live(id);
    return s && !(s->flags & kPaused);
}

float TweenRunner::Duration(TweenId id) const {
    const Slot* s = Live(id);
    return s ? s->duration : 0.0f;
}

// Endless loops move whole rounds from position into loopBase, so both are needed: position 0.3,
// loopBase 4 and duration 0.5 give 2.3 seconds.
float TweenRunner::Elapsed(TweenId id) const {
    const Slot* s = Live(id);
    return s ? s->position + float(s->loopBase) * s->duration : 0.0f;
}

int TweenRunner::CompletedLoops(TweenId id) const {
    const Slot* s = Live(id);
    if (!s || s->duration <= 0.0f) return 0;
    int done = s->loopBase + int(s->position / s->duration);
    return s->loops > 0 ? std::min(done, s->loops) : done;
}

void TweenRunner::SetEase(TweenId id, Ease ease) {
    if (Slot* s = Live(id)) s->ease = ease;
}

void TweenRunner::SetDelay(TweenId id, float seconds) {
    if (Slot* s = Live(id)) s->delay = std::max(0.0f, seconds);
}

void TweenRunner::SetLoops(TweenId id, int count, LoopType type) {
    if (Slot* s = Live(id)) {
        // After this the count is either -1 or at least 1; a count of 0 still plays one round.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
}

void TweenRunner::SetUnscaled(TweenId id, bool unscaled) {
    if (Slot* s = Live(id)) s->flags = unscaled ? (s->flags | kUnscaled) : (s->flags & ~kUnscaled);
}

// Keeps the object's slot and generation instead of its pointer, so TargetGone can test for
// destruction without touching the object.
void TweenRunner::SetTarget(TweenId id, const Object* target) {
    Slot* s = Live(id);
    if (!s) return;
    if (target) {
        s->flags |= kHasTarget;
        s->targetSlot = target->Slot();
        s->targetGeneration = target->Generation();
    } else {
        s->flags &= ~kHasTarget;
    }
}

void TweenRunner::SetOnComplete(TweenId id, Callback fn) {
    if (Live(id)) ExtraAt(id.index).onComplete = std::move(fn);
}

void TweenRunner::SetOnUpdate(TweenId id, Callback fn) {
    Slot* s = Live(id);
    if (!s) return;
    // The flag lets the step code skip the extra data and must agree with the stored function,
    // because calling an empty std::function throws. It is set before fn is moved away.
    s->flags = fn ? (s->flags | kHasUpdate) : (s->flags & ~kHasUpdate);
    ExtraAt(id.index).onUpdate = std::move(fn);
}

void TweenRunner::SetOnKill(TweenId id, Callback fn) {
    if (Live(id)) ExtraAt(id.index).onKill = std::move(fn);
}

void TweenRunner::SetPaused(TweenId id, bool paused) {
    if (Slot* s = Live(id)) s->flags = paused ? (s->flags | kPaused) : (s->flags & ~kPaused);
}

bool TweenRunner::TargetGone(const Slot& s) const {
    return (s.flags & kHasTarget) && !Object::IsAlive(s.targetSlot, s.targetGeneration);
}

// Clears the alive flag before any callback runs, so a kill from inside OnKill returns early. The
// children of a sequence die with it and get the same notify choice. Callers hold a Guard or run
// inside one, which keeps the slot from being recycled meanwhile.
void TweenRunner::KillNow(std::uint32_t i, bool notify) {
    Slot& s = At(i);
    if (!(s.flags & kAlive)) return;
    s.flags &= ~kAlive;
    ++s.generation;
    --activeCount_;
    graveyard_.push_back(i);
    Extra& x = ExtraAt(i);
    if (s.flags & kSequence)
        x.sequence->ForEachTween([&](TweenId c) {
            if (Live(c)) KillNow(c.index, notify);
        });
    if (notify && x.onKill) {
        Callback fn = std::move(x.onKill);
        x.onKill = nullptr;
        fn();
    }
}

// Takes both callbacks out first and kills without notifying, so OnComplete runs before OnKill.
// Children of a finished sequence therefore die without their own OnKill.
void TweenRunner::Finish(std::uint32_t i) {
    Extra& x = ExtraAt(i);
    Callback done = std::move(x.onComplete);
    Callback killed = std::move(x.onKill);
    x.onComplete = nullptr;
    x.onKill = nullptr;
    // Dead before its callbacks run: a handle read inside OnComplete says it is over.
    KillNow(i, false);
    if (done) done();
    if (killed) killed();
}

void TweenRunner::Kill(TweenId id, bool complete) {
    if (complete) {
        Complete(id);
        return;
    }
    Guard g(*this);
    if (Live(id)) KillNow(id.index, true);
}

void TweenRunner::Complete(TweenId id) {
    Guard g(*this);
    Slot* s = Live(id);
    if (!s) return;
    std::uint32_t i = id.index;
    if (TargetGone(*s)) {
        KillNow(i, false);
        return;
    }
    s->delay = 0.0f;
    if (s->flags & kSequence) {
        s->flags |= kStarted;
        const bool nested = s->flags & kInSequence;
        // Only an endless, free-standing sequence with a real duration has no final position to
        // seek to; it goes to the end of its current round instead.
        if (s->duration <= 0.0f || (s->loops > 0 && !nested) || nested) {
            int loops = nested ? 1 : s->loops;
            SeekSequence(i, s->duration * float(loops), true);
        } else {
            SequencePlayer player(*this, i);
            ExtraAt(i).sequence->SeekRoundEnd(player.Clock(), player);
        }
    } else {
        if (!(s->flags & kStarted)) StartTween(i);
        if (!Live(id)) return;
        Slot& t = At(i);
        if (t.loops > 0) {
            t.position = t.duration * float(t.loops);
        } else if (t.duration > 0.0f) {
            // End of the round in progress.
            float r = std::floor(t.position / t.duration);
            // Stops just short of the boundary, because the boundary itself already belongs to the
            // next round. With duration 0.5 and position 0.7 it lands just below 1.0, which Render
            // shows as the end of round 1.
            t.position = std::nextafter((r + 1.0f) * t.duration, 0.0f);
        }
        Render(i);
    }
    if (Live(id)) Finish(i);
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    Guard g(*this);
    // Ids are collected first, since callbacks may kill or create tweens during the loop. A tween
    // that dies before its turn fails the generation check, though it still counts in the result.
    std::vector<TweenId> hits;
    for (std::uint32_t i = 0; i < count_; ++i) {
        const Slot& s = At(i);
        if (TopLevel(s) && (s.flags & kHasTarget) && s.targetSlot == target->Slot() &&
            s.targetGeneration == target->Generation())
            hits.push_back({i, s.generation});
    }
    for (TweenId id : hits)
        Kill(id, complete);
    return int(hits.size());
}

void TweenRunner::KillAll(bool complete) {
    Guard g(*this);
    std::vector<TweenId> all;
    for (std::uint32_t i = 0; i < count_; ++i) {
        const Slot& s = At(i);
        if (TopLevel(s)) all.push_back({i, s.generation});
    }
    for (TweenId id : all)
        Kill(id, complete);
}

float TweenRunner::Span(std::uint32_t i) const {
    const Slot& s = At(i);
    if (s.flags & kSequence) return s.duration;
    return s.duration * float(std::max(1, s.loops));
}

void TweenRunner::Insert(TweenId sequence, float time, TweenId child) {
    SequenceTimeline* q = SequenceOf(sequence);
    Slot* c = Live(child);
    if (!q || !c || child.index == sequence.index || (c->flags & kInSequence)) {
        Log::Warning("Tween sequence: child is not a free-standing live tween, ignored");
        return;
    }
    c->flags |= kInSequence;
    // An endless child would have no end on the timeline, so it plays once.
    if (c->loops < 0) c->loops = 1;
    // Delay and loops are handed over as times here, so set them before inserting. A child of 0.5
    // seconds with 3 loops and a delay of 0.2 passes 0.2 and 1.7.
    const float end = q->Insert(time, child, c->delay, c->delay + Span(child.index));
    Slot& s = At(sequence.index);
    s.duration = std::max(s.duration, end);
}

void TweenRunner::Append(TweenId sequence, TweenId child) {
    if (Slot* s = Live(sequence)) Insert(sequence, s->duration, child);
}

void TweenRunner::Join(TweenId sequence, TweenId child) {
    if (SequenceTimeline* q = SequenceOf(sequence)) Insert(sequence, q->LastStart(), child);
}

void TweenRunner::AppendInterval(TweenId sequence, float seconds) {
    // Only the duration grows, and Append starts at the duration: after 1.0 second of tweens and
    // an interval of 0.5, the next child starts at 1.5.
    if (SequenceOf(sequence)) At(sequence.index).duration += std::max(0.0f, seconds);
}

void TweenRunner::InsertCallback(TweenId sequence, float time, Callback fn) {
    SequenceTimeline* q = SequenceOf(sequence);
    if (!q || !fn) return;
    const float at = q->InsertCallback(time, std::move(fn));
    Slot& s = At(sequence.index);
    s.duration = std::max(s.duration, at);
}

void TweenRunner::AppendCallback(TweenId sequence, Callback fn) {
    if (Slot* s = Live(sequence)) InsertCallback(sequence, s->duration, std::move(fn));
}

void TweenRunner::StartTween(std::uint32_t i) {
    At(i).flags |= kStarted;
    Extra& x = ExtraAt(i);
    if (x.begin) {
        Slot& s = At(i);
        x.begin(s.from, s.to);
    }
}

// Turns the position into a round and a fraction t of that round, applies the eased value and
// reports whether the last round is over. A zero duration goes straight to the end, even with
// endless loops.
bool TweenRunner::Render(std::uint32_t i) {
    Slot& s = At(i);
    const float d = s.duration;
    float t;
    int round = 0;
    bool finished = false;
    if (d <= 0.0f) {
        t = 1.0f;
        round = s.loops > 0 ? s.loops - 1 : 0;
        finished = true;
    } else if (s.loops == 1) {
        if (s.position >= d) {
            t = 1.0f;
            finished = true;
        } else {
            t = s.position / d;
        }
    } else if (s.loops > 0 && s.position >= d * float(s.loops)) {
        t = 1.0f;
        round = s.loops - 1;
        finished = true;
    } else {
        if (s.loops < 0 && s.position >= 2.0f * d) {
            // Keep float precision for endless loops: fold whole pairs of rounds away.
            int fold = int(s.position / (2.0f * d)) * 2;
            // With duration 0.5, position 1.3 becomes 0.3 and loopBase grows by 2. Folding in
            // pairs keeps the odd or even round number that Yoyo depends on.
            s.position -= float(fold) * d;
            s.loopBase += fold;
        }
        int r = std::max(0, int(s.position / d));
        t = std::min(1.0f, (s.position - float(r) * d) / d);
        round = r + s.loopBase;
    }
    // Odd rounds run backwards, so a Yoyo tween with 2 loops ends at its start value.
    if (s.loopType == LoopType::Yoyo && (round & 1)) t = 1.0f - t;
    const float e = EaseValue(s.ease, t);
    if (!s.apply) return finished;
    if (s.loopType == LoopType::Incremental && round > 0 && !(s.flags & kRotation)) {
        // Each round continues where the last one ended: from 0 to 10, round 2 runs from 20 to 30.
        // Tweens flagged as rotations repeat the same range instead.
        const glm::vec4 offset = (s.to - s.from) * float(round);
        s.apply(s.from + offset, s.to + offset, e);
    } else {
        s.apply(s.from, s.to, e);
    }
    return finished;
}

bool TweenRunner::PastDelayAndAlive(std::uint32_t i, float& dt) {
    Slot& s = At(i);
    if (s.delay > 0.0f) {
        s.delay -= dt;
        if (s.delay > 0.0f) return false;
        // The time left over after the delay goes into the first step: a remaining delay of 0.1
        // and a dt of 0.25 play 0.15 seconds.
        dt = -s.delay;
        s.delay = 0.0f;
    }
    if (TargetGone(s)) {
        KillNow(i, false);
        return false;
    }
    return true;
}

void TweenRunner::StepTween(std::uint32_t i, float dt) {
    if (!PastDelayAndAlive(i, dt)) return;
    Slot* s = &At(i);
    if (!(s->flags & kStarted)) {
        StartTween(i);
        // The getter may have killed the tween. Testing the flag alone is enough, since the Guard
        // in Advance keeps a dead slot from being reused.
        if (!(s->flags & kAlive)) return;
    }
    s->position += dt;
    const bool finished = Render(i);
    if (!(s->flags & kAlive)) return;
    if (s->flags & kHasUpdate) {
        ExtraAt(i).onUpdate();
        if (!(s->flags & kAlive)) return;
    }
    if (finished) Finish(i);
}

void TweenRunner::StepSequence(std::uint32_t i, float dt) {
    if (!PastDelayAndAlive(i, dt)) return;
    Slot* s = &At(i);
    s->flags |= kStarted;
    // The new position is passed to the seek and not stored here, so the timeline sees both the
    // old and the new one.
    const bool finished = SeekSequence(i, s->position + dt, true);
    if (!(s->flags & kAlive)) return;
    if (s->flags & kHasUpdate) {
        ExtraAt(i).onUpdate();
        if (!(s->flags & kAlive)) return;
    }
    if (finished) Finish(i);
}

bool TweenRunner::SeekSequence(std::uint32_t i, float position, bool callbacks) {
    SequencePlayer player(*this, i);
    return ExtraAt(i).sequence->SeekRounds(player.Clock(), position, callbacks, player);
}

void TweenRunner::PlayChild(TweenId id, float inner, bool& begun, bool reachedEnd, bool callbacks) {
    Slot* s = Live(id);
    if (!s) return;
    if (TargetGone(*s)) {
        KillNow(id.index, false);
        return;
    }
    if (inner < 0.0f) {
        // Before its start an unplayed child is left alone, so its start values are not read
        // early; one that has already begun is put back to its beginning.
        if (!begun) return;
        inner = 0.0f;
    }
    if (!begun) {
        begun = true;
        StartTween(id.index);
        if (!Live(id)) return;
    }
    if (s->flags & kSequence) {
        SeekSequence(id.index, inner, callbacks);
    } else {
        s->position = inner;
        Render(id.index);
    }
    if (!Live(id) || !callbacks) return;
    if (s->flags & kHasUpdate) ExtraAt(id.index).onUpdate();
    if (reachedEnd && Live(id)) {
        // Called in place, not moved out as in Finish, so it can run again when the sequence
        // loops.
        auto& done = ExtraAt(id.index).onComplete;
        if (done) done();
    }
}

void TweenRunner::Advance(float dt, bool unscaled) {
    Guard g(*this);
    ++advancing_;
    constexpr std::uint16_t mask = kAlive | kPaused | kInSequence | kUnscaled | kFresh;
    const std::uint16_t want = std::uint16_t(kAlive | (unscaled ? kUnscaled : 0));
    const std::uint32_t n = count_;
    for (std::uint32_t base = 0; base < n; base += kChunkSize) {
        Slot* chunk = chunks_[base >> kChunkBits].get();
        const std::uint32_t end = std::min(kChunkSize, n - base);
        for (std::uint32_t k = 0; k < end; ++k) {
            Slot& s = chunk[k];
            const std::uint16_t flags = s.flags;
            // Paused, nested and fresh are in the mask but not in the wanted value, so this one
            // comparison rejects them along with dead slots and those on the other clock.
            if ((flags & mask) != want) continue;
            // Most tweens are a plain single round in progress: keep them off the general path.
            if ((flags & (kStarted | kSequence | kHasTarget | kHasUpdate)) == kStarted && s.loops == 1 &&
                s.delay <= 0.0f && s.position + dt < s.duration && s.apply) {
                // The position stays below the duration here, so the division is by a positive
                // number and the finish is left to StepTween. Nothing reads the slot after apply,
                // which may kill the tween.
                s.position += dt;
                s.apply(s.from, s.to, EaseValue(s.ease, s.position / s.duration));
                continue;
            }
            if (flags & kSequence)
                StepSequence(base + k, dt);
            else
                StepTween(base + k, dt);
        }
    }
    if (--advancing_ == 0) {
        // From the next Advance on, the tweens created during this one take part.
        for (std::uint32_t i : fresh_)
            At(i).flags &= ~kFresh;
        fresh_.clear();
    }
}

} // namespace engine
