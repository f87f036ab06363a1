#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// What the map start and the level-up close ask of the daily reward calendar, which lives in
/// a folder above: whether a day waits to be claimed. The calendar announces itself here
/// while it lives.
class DailyRewardOffer {
public:
    virtual ~DailyRewardOffer() = default;
    /// Some unlocked day of the calendar is not claimed yet.
    virtual bool CanRewardDaily() = 0;

    /// The live calendar, or null.
    static DailyRewardOffer* Current();
    /// Opens "DailyRewardGUI" when the player's level has reached the remote unlock level and
    /// a day waits; whether it opened.
    static bool OpenIfDue();

protected:
    /// `owner` is the calendar's own component; it stops counting when destroyed.
    static void Announce(engine::Component* owner) { current_.Reset(owner); }

private:
    static inline engine::Ref<engine::Component> current_;
};
