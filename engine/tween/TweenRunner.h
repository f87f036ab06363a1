#pragma once

#include "engine/core/World.h"
#include "engine/event/Subscription.h"
#include "engine/tween/Ease.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;
class SequenceTimeline;

/// How a looping tween plays its next round.
enum class LoopType : std::uint8_t {
    Restart,     ///< from the start value again
    Yoyo,        ///< every other round backwards
    Incremental, ///< each round continues from where the last ended (not for rotations)
};

/// A tween slot of one runner: index plus generation, so a stale id reads as dead.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

/// Owns and advances every tween of a world. Slots live in fixed chunks and are reused, so a
/// running tween costs no allocation per frame and callbacks may create or kill tweens freely.
/// Game-time tweens advance at Stage::AfterRoutines, unscaled ones at Stage::Unscaled.
/// Gameplay uses the `Tween` / `Sequence` handles; this is their backend.
class TweenRunner : public WorldSystem {
public:
    /// Writes the value at eased progress `e` between the start and end values.
    using Apply = std::function<void(const glm::vec4& from, const glm::vec4& to, float e)>;
    /// Runs once when the tween starts (after its delay): fills the start value, may adjust the end.
    using Begin = std::function<void(glm::vec4& from, glm::vec4& to)>;
    using Callback = std::function<void()>;

    /// The world's runner, created (and hooked into the frame) on first use.
    static TweenRunner& Of(World& world);
    /// The current world's runner, created on first use; null without a current world.
    static TweenRunner* Current();
    /// The runner an id was made by, if it still exists.
    static TweenRunner* Find(const TweenRunner* runner, std::uint32_t serial);

    TweenRunner();
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// Distinguishes this runner from an earlier one at the same address.
    std::uint32_t Serial() const { return serial_; }

    /// A value tween. `rotation` marks values that are quaternions (no incremental loops).
    TweenId Create(float duration, const glm::vec4& end, Begin begin, Apply apply, bool rotation = false);
    TweenId CreateSequence();

    bool IsActive(TweenId id) const;
    /// Active and not paused.
    bool IsPlaying(TweenId id) const;
    /// One round, without delay or loops.
    float Duration(TweenId id) const;
    /// Seconds played since the start, loops included (not the delay).
    float Elapsed(TweenId id) const;
    int CompletedLoops(TweenId id) const;

    void SetEase(TweenId id, Ease ease);
    void SetDelay(TweenId id, float seconds);
    /// `count` rounds in all; -1 forever.
    void SetLoops(TweenId id, int count, LoopType type);
    void SetUnscaled(TweenId id, bool unscaled);
    /// The object the tween animates: kill-by-target finds it, and its destruction ends the
    /// tween quietly (no callbacks).
    void SetTarget(TweenId id, const Object* target);
    void SetOnComplete(TweenId id, Callback fn);
    void SetOnUpdate(TweenId id, Callback fn);
    /// Runs whenever the tween dies other than through its target's destruction.
    void SetOnKill(TweenId id, Callback fn);
    void SetPaused(TweenId id, bool paused);

    /// Stops the tween where it is; with `complete` it first jumps to the end and completes.
    void Kill(TweenId id, bool complete = false);
    /// Jumps to the end (the end of the current round when looping forever), fires OnComplete, kills.
    void Complete(TweenId id);
    /// Kills the free-standing tweens and sequences whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete = false);
    void KillAll(bool complete = false);

    /// Sequence building. Set a child's delay and loops before adding it; a child that loops
    /// forever plays once.
    void Insert(TweenId sequence, float time, TweenId child);
    void Append(TweenId sequence, TweenId child);
    /// At the start time of the last child added.
    void Join(TweenId sequence, TweenId child);
    void AppendInterval(TweenId sequence, float seconds);
    void InsertCallback(TweenId sequence, float time, Callback fn);
    void AppendCallback(TweenId sequence, Callback fn);

    /// Advances the tweens of one clock by `dt`; called by the frame hooks.
    void Advance(float dt, bool unscaled);

    /// Live tweens and sequences (children included).
    std::size_t ActiveCount() const { return activeCount_; }

private:
    static constexpr std::uint32_t kChunkBits = 10;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

    enum Flag : std::uint16_t {
        kAlive = 1 << 0,
        kPaused = 1 << 1,
        kStarted = 1 << 2,
        kUnscaled = 1 << 3,
        kInSequence = 1 << 4,
        kSequence = 1 << 5,
        kRotation = 1 << 6,
        kFresh = 1 << 7,
        kHasTarget = 1 << 8,
        kHasUpdate = 1 << 9,
    };

    struct Slot {
        float position = 0.0f;
        float duration = 0.0f;
        float delay = 0.0f;
        int loops = 1;
        int loopBase = 0; // rounds folded out of `position` for endless loops
        std::uint32_t generation = 1;
        std::uint16_t flags = 0;
        Ease ease = Ease::Default;
        LoopType loopType = LoopType::Restart;
        std::uint32_t targetSlot = 0;
        std::uint32_t targetGeneration = 0;
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        Apply apply;
    };

    struct Extra {
        Begin begin;
        Callback onComplete;
        Callback onUpdate;
        Callback onKill;
        std::unique_ptr<SequenceTimeline> sequence;
    };

    class Guard;
    class SequencePlayer;

    Slot& At(std::uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
    const Slot& At(std::uint32_t i) const { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
    Extra& ExtraAt(std::uint32_t i) { return extraChunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
    Slot* Live(TweenId id);
    const Slot* Live(TweenId id) const;
    SequenceTimeline* SequenceOf(TweenId id);
    TweenId Allocate(std::uint16_t flags);
    void Release(std::uint32_t i);
    void Flush();

    /// Counts the start delay down (leaving the rest of `dt`) and kills a tween whose target is gone;
    /// true when the tween should step this frame.
    bool PastDelayAndAlive(std::uint32_t i, float& dt);
    void StepTween(std::uint32_t i, float dt);
    void StepSequence(std::uint32_t i, float dt);
    bool TargetGone(const Slot& s) const;
    void StartTween(std::uint32_t i);
    /// Applies the value at the slot's position; true when the last round has ended.
    bool Render(std::uint32_t i);
    /// Moves a sequence to `position` (loops included); true when its last round has ended.
    bool SeekSequence(std::uint32_t i, float position, bool callbacks);
    /// Plays a sequence's tween child at `inner` seconds past its delay (see SequenceTimeline::Player).
    void PlayChild(TweenId id, float inner, bool& begun, bool reachedEnd, bool callbacks);
    float Span(std::uint32_t i) const;
    void Finish(std::uint32_t i);
    void KillNow(std::uint32_t i, bool notify);
    bool TopLevel(const Slot& s) const { return (s.flags & (kAlive | kInSequence)) == kAlive; }

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<std::unique_ptr<Extra[]>> extraChunks_;
    std::uint32_t count_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> graveyard_;
    std::vector<std::uint32_t> fresh_;
    std::size_t activeCount_ = 0;
    int depth_ = 0;
    int advancing_ = 0;
    std::uint32_t serial_ = 0;
    Subscription gameHook_;
    Subscription unscaledHook_;
};

} // namespace engine
