#include "engine/tween/TweenRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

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
    ~Guard() {
        if (--r_.depth_ == 0) r_.Flush();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    TweenRunner& r_;
};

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
        if (count_ == chunks_.size() * kChunkSize) {
            chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
            extraChunks_.push_back(std::make_unique<Extra[]>(kChunkSize));
        }
        i = count_++;
    }
    Slot& s = At(i);
    s.flags = std::uint16_t(flags | kAlive);
    if (advancing_ > 0) {
        s.flags |= kFresh;
        fresh_.push_back(i);
    }
    ++activeCount_;
    return {i, s.generation};
}

void TweenRunner::Release(std::uint32_t i) {
    Slot& s = At(i);
    std::uint32_t generation = s.generation;
    Apply apply = std::move(s.apply);
    s = Slot{};
    s.generation = generation;
    Extra& x = ExtraAt(i);
    Begin begin = std::move(x.begin);
    Callback a = std::move(x.onComplete), b = std::move(x.onUpdate), c = std::move(x.onKill);
    if (x.sequence) {
        x.sequence->children.clear();
        x.sequence->lastStart = 0.0f;
        x.sequence->cursor = 0.0f;
        x.sequence->round = 0;
    }
    free_.push_back(i);
    // Captures die last: their destructors may call back into the runner.
}

void TweenRunner::Flush() {
    ++depth_;
    for (std::size_t k = 0; k < graveyard_.size(); ++k)
        Release(graveyard_[k]);
    graveyard_.clear();
    --depth_;
}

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

TweenRunner::SequenceData* TweenRunner::SequenceOf(TweenId id) {
    Slot* s = Live(id);
    return s && (s->flags & kSequence) ? ExtraAt(id.index).sequence.get() : nullptr;
}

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
    if (!x.sequence) x.sequence = std::make_unique<SequenceData>();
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
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
}

void TweenRunner::SetUnscaled(TweenId id, bool unscaled) {
    if (Slot* s = Live(id)) s->flags = unscaled ? (s->flags | kUnscaled) : (s->flags & ~kUnscaled);
}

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

void TweenRunner::KillNow(std::uint32_t i, bool notify) {
    Slot& s = At(i);
    if (!(s.flags & kAlive)) return;
    s.flags &= ~kAlive;
    ++s.generation;
    --activeCount_;
    graveyard_.push_back(i);
    Extra& x = ExtraAt(i);
    if (s.flags & kSequence) {
        auto& children = x.sequence->children;
        for (std::size_t k = 0; k < children.size(); ++k) {
            TweenId c = children[k].id;
            if (!children[k].callback && Live(c)) KillNow(c.index, notify);
        }
    }
    if (notify && x.onKill) {
        Callback fn = std::move(x.onKill);
        x.onKill = nullptr;
        fn();
    }
}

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
        if (s->duration <= 0.0f || (s->loops > 0 && !nested) || nested) {
            int loops = nested ? 1 : s->loops;
            SeekSequence(i, s->duration * float(loops), true);
        } else {
            SequenceData& q = *ExtraAt(i).sequence;
            bool backward = s->loopType == LoopType::Yoyo && ((q.round + s->loopBase) & 1);
            SeekTimeline(q, backward ? 0.0f : s->duration, true);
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
            t.position = std::nextafter((r + 1.0f) * t.duration, 0.0f);
        }
        Render(i);
    }
    if (Live(id)) Finish(i);
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    Guard g(*this);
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
    SequenceData* q = SequenceOf(sequence);
    Slot* c = Live(child);
    if (!q || !c || child.index == sequence.index || (c->flags & kInSequence)) {
        Log::Warning("Tween sequence: child is not a free-standing live tween, ignored");
        return;
    }
    c->flags |= kInSequence;
    if (c->loops < 0) c->loops = 1;
    Child entry;
    entry.start = std::max(0.0f, time);
    entry.delay = c->delay;
    entry.span = c->delay + Span(child.index);
    entry.id = child;
    q->children.push_back(std::move(entry));
    q->lastStart = std::max(0.0f, time);
    Slot& s = At(sequence.index);
    s.duration = std::max(s.duration, q->lastStart + q->children.back().span);
}

void TweenRunner::Append(TweenId sequence, TweenId child) {
    if (Slot* s = Live(sequence)) Insert(sequence, s->duration, child);
}

void TweenRunner::Join(TweenId sequence, TweenId child) {
    if (SequenceData* q = SequenceOf(sequence)) Insert(sequence, q->lastStart, child);
}

void TweenRunner::AppendInterval(TweenId sequence, float seconds) {
    if (SequenceOf(sequence)) At(sequence.index).duration += std::max(0.0f, seconds);
}

void TweenRunner::InsertCallback(TweenId sequence, float time, Callback fn) {
    SequenceData* q = SequenceOf(sequence);
    if (!q || !fn) return;
    Child entry;
    entry.start = std::max(0.0f, time);
    entry.callback = std::move(fn);
    q->children.push_back(std::move(entry));
    Slot& s = At(sequence.index);
    s.duration = std::max(s.duration, q->children.back().start);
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
            s.position -= float(fold) * d;
            s.loopBase += fold;
        }
        int r = std::max(0, int(s.position / d));
        t = std::min(1.0f, (s.position - float(r) * d) / d);
        round = r + s.loopBase;
    }
    if (s.loopType == LoopType::Yoyo && (round & 1)) t = 1.0f - t;
    const float e = EaseValue(s.ease, t);
    if (!s.apply) return finished;
    if (s.loopType == LoopType::Incremental && round > 0 && !(s.flags & kRotation)) {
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
    const bool finished = SeekSequence(i, s->position + dt, true);
    if (!(s->flags & kAlive)) return;
    if (s->flags & kHasUpdate) {
        ExtraAt(i).onUpdate();
        if (!(s->flags & kAlive)) return;
    }
    if (finished) Finish(i);
}

bool TweenRunner::SeekSequence(std::uint32_t i, float position, bool callbacks) {
    Slot& s = At(i);
    SequenceData& q = *ExtraAt(i).sequence;
    const float d = s.duration;
    const int loops = (s.flags & kInSequence) ? 1 : s.loops;
    s.position = position;
    if (d <= 0.0f) {
        SeekTimeline(q, 0.0f, callbacks);
        return true;
    }
    const bool yoyo = s.loopType == LoopType::Yoyo;
    auto timeline = [&](int round, float t) { return yoyo && ((round + s.loopBase) & 1) ? d - t : t; };
    int target;
    float t;
    bool finished = false;
    if (loops > 0 && position >= d * float(loops)) {
        target = loops - 1;
        t = d;
        finished = true;
    } else {
        target = std::max(0, int(position / d));
        if (loops < 0 && target >= 2 && q.round >= 2) {
            int fold = (std::min(target, q.round) / 2) * 2;
            s.position -= float(fold) * d;
            s.loopBase += fold;
            q.round -= fold;
            target -= fold;
        }
        t = std::min(d, s.position - float(target) * d);
    }
    const std::uint32_t generation = s.generation;
    while (q.round < target) {
        SeekTimeline(q, timeline(q.round, d), callbacks);
        ++q.round;
        if (!yoyo) SeekTimeline(q, 0.0f, false);
        if (!(s.flags & kAlive) || s.generation != generation) return false;
    }
    SeekTimeline(q, timeline(q.round, t), callbacks);
    return finished;
}

void TweenRunner::SeekTimeline(SequenceData& q, float target, bool callbacks) {
    const float from = q.cursor;
    q.cursor = target;
    auto& children = q.children; // a deque: entries stay put while callbacks append
    if (target >= from) {
        for (std::size_t k = 0; k < children.size(); ++k) {
            Child& c = children[k];
            if (c.start > target || c.lastLocal >= c.span) continue;
            PlayChild(c, std::min(target - c.start, c.span), callbacks);
        }
        return;
    }
    for (std::size_t k = children.size(); k-- > 0;) {
        Child& c = children[k];
        if (c.lastLocal < 0.0f) continue;
        if (c.callback) {
            if (target < c.start) c.lastLocal = -1.0f;
            continue;
        }
        const float local = std::clamp(target - c.start, 0.0f, c.span);
        if (c.lastLocal > 0.0f || local > 0.0f) PlayChild(c, local, false);
        if (local <= 0.0f) c.lastLocal = -1.0f;
    }
    if (target <= 0.0f)
        for (auto& c : children)
            c.lastLocal = -1.0f;
}

void TweenRunner::PlayChild(Child& c, float local, bool callbacks) {
    const bool reachedEnd = local >= c.span && c.lastLocal < c.span;
    c.lastLocal = local;
    if (c.callback) {
        if (reachedEnd && callbacks) c.callback();
        return;
    }
    const TweenId id = c.id;
    Slot* s = Live(id);
    if (!s) return;
    if (TargetGone(*s)) {
        KillNow(id.index, false);
        return;
    }
    float inner = local - c.delay;
    if (inner < 0.0f) {
        if (!c.begun) return;
        inner = 0.0f;
    }
    if (!c.begun) {
        c.begun = true;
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
            if ((flags & mask) != want) continue;
            // Most tweens are a plain single round in progress: keep them off the general path.
            if ((flags & (kStarted | kSequence | kHasTarget | kHasUpdate)) == kStarted && s.loops == 1 &&
                s.delay <= 0.0f && s.position + dt < s.duration && s.apply) {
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
        for (std::uint32_t i : fresh_)
            At(i).flags &= ~kFresh;
        fresh_.clear();
    }
}

} // namespace engine
