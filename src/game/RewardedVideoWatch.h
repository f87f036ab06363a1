#pragma once

#include <functional>
#include <memory>
#include <string>

/// One rewarded video at a time for a screen item. Without ads (no ad manager, or cheats on)
/// each request counts as watched at once. `watched` runs only for a video seen to the end, and
/// never after the watch (the item holding it) is gone.
class RewardedVideoWatch {
public:
    RewardedVideoWatch() = default;
    ~RewardedVideoWatch();
    RewardedVideoWatch(const RewardedVideoWatch&) = delete;
    RewardedVideoWatch& operator=(const RewardedVideoWatch&) = delete;

    /// Does nothing while a video asked for earlier still plays.
    void Request(const std::string& placement, std::function<void()> watched);
    bool Waiting() const { return state_->waiting; }

private:
    struct State {
        bool waiting = false;
        bool alive = true;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
