/*
 * Compares this step's overlapping pairs with the last step's and sends the differences to the
 * components of both objects. A step runs BeginStep, then AddOverlap per pair, then Deliver, which
 * sorts and merges the lists and makes the new one current before any callback runs. A collider
 * destroyed between or during deliveries ends its pairs at once through OnColliderDestroyed, and
 * the flags on each pair keep its exit from being sent twice.
 */
#include "engine/physics/TriggerReporter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {

bool TriggerReporter::Less(const Pair& x, const Pair& y) {
    if (x.a != y.a) return x.a < y.a;
    if (x.b != y.b) return x.b < y.b;
    if (x.epochA != y.epochA) return x.epochA < y.epochA;
    return x.epochB < y.epochB;
}

bool TriggerReporter::SameJoin(const Pair& x, const Pair& y) {
    return x.a == y.a && x.b == y.b && x.epochA == y.epochA && x.epochB == y.epochB;
}

void TriggerReporter::BeginStep() {
    next_.clear();
}

void TriggerReporter::AddOverlap(Collider& a, Collider& b) {
    Collider* lo = &a;
    Collider* hi = &b;
    // Ordering by serial gives (a, b) and (b, a) the same key, so the pair matches its entry from
    // the previous step.
    if (hi->Serial() < lo->Serial()) std::swap(lo, hi);
    Pair p;
    p.a = lo->Serial();
    p.b = hi->Serial();
    p.epochA = lo->epoch_;
    p.epochB = hi->epoch_;
    p.ca.Reset(lo);
    p.cb.Reset(hi);
    next_.push_back(std::move(p));
}

void TriggerReporter::Deliver() {
    std::sort(next_.begin(), next_.end(), Less);
    exits_.clear();
    enters_.clear();
    stays_.clear();
    // Both lists are sorted: one merge finds what ended, what began and what went on.
    std::size_t i = 0, j = 0;
    // With old pairs (1,2), (1,3) and new pairs (1,3), (2,3), this gives exit (1,2), stay (1,3),
    // enter (2,3). A changed epoch makes the keys differ, giving an exit and an enter.
    while (i < pairs_.size() || j < next_.size()) {
        if (j == next_.size() || (i < pairs_.size() && Less(pairs_[i], next_[j]))) {
            if (pairs_[i].entered && !pairs_[i].ended) exits_.push_back(pairs_[i]);
            ++i;
        } else if (i == pairs_.size() || Less(next_[j], pairs_[i])) {
            enters_.push_back(j++);
        } else {
            // The same pair on both sides; one that ended early (destroyed) stays ended.
            next_[j].entered = pairs_[i].entered;
            next_[j].ended = pairs_[i].ended;
            // A pair whose enter was never sent is queued as an enter again, not as a stay.
            if (next_[j].entered && !next_[j].ended)
                stays_.push_back(j);
            else if (!next_[j].ended)
                enters_.push_back(j);
            ++i;
            ++j;
        }
    }
    // The indexes in enters_ and stays_ were taken in next_ and refer to pairs_ from here on;
    // exits_ holds copies because the old list is dropped.
    pairs_.swap(next_);
    next_.clear();

    for (const Pair& p : exits_)
        SendBoth(Kind::Exit, p);
    exits_.clear();
    for (std::size_t k : enters_) {
        Pair& p = pairs_[k];
        if (p.ended || !p.ca || !p.cb) continue;
        // Set before sending, so a callback that destroys one of the colliders still gets the
        // matching exit.
        p.entered = true;
        SendBoth(Kind::Enter, p);
    }
    for (std::size_t k : stays_) {
        Pair& p = pairs_[k];
        if (p.ended || !p.ca || !p.cb) continue;
        SendBoth(Kind::Stay, p);
    }
}

void TriggerReporter::OnColliderDestroyed(Collider& c) {
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        Pair& p = pairs_[k];
        if (p.ended || (p.ca.Get() != &c && p.cb.Get() != &c)) continue;
        // Marked first, so callbacks that re-enter here skip this pair and the next Deliver sends
        // no second exit.
        p.ended = true;
        // Sides whose object is being destroyed with it are skipped by Send.
        if (p.entered) SendBoth(Kind::Exit, p);
    }
}

void TriggerReporter::SendBoth(Kind kind, const Pair& p) {
    Collider* a = p.ca.Get();
    Collider* b = p.cb.Get();
    if (!a || !b) return;
    Send(kind, a, b);
    // The first side's callbacks may have destroyed the second at once.
    a = p.ca.Get();
    b = p.cb.Get();
    if (a && b) Send(kind, b, a);
}

void TriggerReporter::Send(Kind kind, Collider* self, Collider* other) {
    if (!self || !other) return;
    GameObject& g = self->gameObject();
    if (g.IsDestroying() || !g.ActiveInHierarchy()) return;
    // Callbacks may add or remove components, or trigger nested deliveries: work on a snapshot.
    if (int(scratch_.size()) <= depth_) scratch_.emplace_back();
    std::vector<Ref<Component>>& list = scratch_[depth_];
    list.clear();
    for (auto& comp : g.Components())
        list.emplace_back(comp.get());
    Ref<GameObject> owner(&g);
    Ref<Collider> otherRef(other);
    // A Send started inside a callback takes the next buffer and leaves this list intact.
    ++depth_;
    for (std::size_t k = 0; k < list.size(); ++k) {
        Component* comp = list[k].Get();
        if (!comp || comp->IsDestroying()) continue;
        // An earlier component's callback may have switched off this object or freed either side;
        // the remaining components are then not called.
        if (!owner || !owner->ActiveInHierarchy() || !otherRef) break;
        switch (kind) {
        case Kind::Enter:
            comp->OnTriggerEnter(*other);
            break;
        case Kind::Stay:
            comp->OnTriggerStay(*other);
            break;
        case Kind::Exit:
            comp->OnTriggerExit(*other);
            break;
        }
    }
    --depth_;
    scratch_[depth_].clear();
}

} // namespace engine
