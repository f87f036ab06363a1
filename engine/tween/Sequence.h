#pragma once

#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {

/// Tweens and callbacks laid out on one timeline, played (and looped) as a whole.
/// A child reads its start value when the timeline reaches it, so "scale up, then back" works.
/// Add children right after creating them, with their delay and loops already set; a child
/// then belongs to the sequence (its own SetUpdate and pause no longer matter). Looping
/// forever inside a sequence plays once. Callbacks fire when passed going forwards.
class Sequence : public TweenOptions<Sequence> {
public:
    using TweenOptions::TweenOptions;

    /// A new empty sequence in the current world (inactive handle without a world).
    static Sequence Create();

    /// After everything added so far.
    Sequence& Append(const TweenHandle& child);
    /// With the child added last.
    Sequence& Join(const TweenHandle& child);
    /// At `time` seconds from the start of the timeline.
    Sequence& Insert(float time, const TweenHandle& child);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

private:
    bool Accepts(const TweenHandle& child) const;
};

} // namespace engine
