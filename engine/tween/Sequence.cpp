/*
 * Forwards timeline building calls to the runner that owns the sequence, which does the actual
 * work under the sequence's id. Every builder method returns the same object for chaining and does
 * nothing when the handle has no runner, so callers need no check after Create.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

namespace engine {

Sequence Sequence::Create() {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    return {*r, r->CreateSequence()};
}

bool Sequence::Accepts(const TweenHandle& child) const {
    // Ids are handed to this sequence's own runner, so a child from a different one must be
    // refused. A child with no runner at all passes this test.
    if (child.Runner() && child.Runner() != Runner()) {
        Log::Warning("Tween sequence: child belongs to another world, ignored");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(const TweenHandle& child) {
    // The runner is tested first, so an inactive sequence ignores the child without logging a
    // warning.
    if (TweenRunner* r = Runner(); r && Accepts(child)) r->Append(id_, child.Id());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& child) {
    if (TweenRunner* r = Runner(); r && Accepts(child)) r->Join(id_, child.Id());
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& child) {
    if (TweenRunner* r = Runner(); r && Accepts(child)) r->Insert(id_, time, child.Id());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRunner* r = Runner()) r->AppendInterval(id_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Without a runner the callback is dropped and never runs.
    if (TweenRunner* r = Runner()) r->AppendCallback(id_, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (TweenRunner* r = Runner()) r->InsertCallback(id_, time, std::move(fn));
    return *this;
}

} // namespace engine
