#pragma once

#include "engine/core/Ref.h"
#include "src/core/RecylableObject.h"
#include "src/data/BaseData.h"

#include <memory>
#include <string>

/// A timed boost. Boosts of one `TypeID` share their saved time: at most one of a kind runs,
/// and starting another of the kind replaces it. The countdown itself is kept by the bonus
/// item manager, so the record stays plain data.
class BonusItemData : public BaseData, public std::enable_shared_from_this<BonusItemData> {
public:
    static constexpr const char* kKeyPrefix = "Bonus_Item_";
    /// A saved time left is read as at most a day.
    static constexpr float kMaxTimeRemain = 24.0f * 60.0f * 60.0f;

    std::string TypeID;
    /// Seconds of one boost.
    float TimeBonus = 0.0f;
    /// Shown at world points.
    engine::Ref<BrivoExtension::Common::RecylableObject> Model;

    std::string KeyPrefix() const { return kKeyPrefix + TypeID + "_"; }
    /// Seconds left of the boost of this kind; 0 or less when none runs.
    float TimeRemain() const;
    void SetTimeRemain(float seconds) const;
    std::string ActivingID() const;
    void SetActivingID(const std::string& id) const;
    /// No boost of this kind runs.
    bool CanTurnOn() const { return TimeRemain() <= 0.0f; }
    /// This very item's boost runs (by the save).
    bool IsActiving() const { return TimeRemain() > 0.0f && ActivingID() == ID; }

    /// A full boost.
    void Bonus();
    /// A boost of `time` seconds; replaces whatever boost of the kind runs.
    void Bonus(float time);

    /// The effect, applied at a new boost and again when a saved boost resumes in a new run.
    virtual void OnStartBonus() {}
    /// Undoes the effect.
    virtual void OnFinishBonus() {}
    /// Once per boost the player was given, never on a resume: analytics and its events.
    virtual void OnGrantBonus() {}
};
