#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class Collider;
class Component;

/// Turns each step's set of overlapping pairs into enter / stay / exit callbacks on the
/// components of both objects. Pairs are keyed by the colliders' serials and their join count,
/// so a collider that left and came back between two steps reports an exit and a new enter.
class TriggerReporter {
public:
    /// Starts a step's pair set.
    void BeginStep();
    /// Adds one overlapping pair of this step (any order, each pair once).
    void AddOverlap(Collider& a, Collider& b);
    /// Diffs against the previous step and delivers: exits, then enters, then stays, each in
    /// pair order.
    void Deliver();
    /// A collider about to be freed: its entered pairs exit now, since it will be gone at the
    /// next step.
    void OnColliderDestroyed(Collider& c);

    std::size_t PairCount() const { return pairs_.size(); }

private:
    struct Pair {
        std::uint64_t a = 0, b = 0;
        std::uint32_t epochA = 0, epochB = 0;
        Ref<Collider> ca, cb;
        bool entered = false;
        bool ended = false;
    };
    enum class Kind { Enter, Stay, Exit };

    static bool Less(const Pair& x, const Pair& y);
    static bool SameJoin(const Pair& x, const Pair& y);
    void Send(Kind kind, Collider* self, Collider* other);
    void SendBoth(Kind kind, const Pair& p);

    std::vector<Pair> pairs_;
    std::vector<Pair> next_;
    std::vector<Pair> exits_;
    std::vector<std::size_t> enters_;
    std::vector<std::size_t> stays_;
    // A deque: nested deliveries add buffers without moving the outer ones.
    std::deque<std::vector<Ref<Component>>> scratch_;
    int depth_ = 0;
};

} // namespace engine
