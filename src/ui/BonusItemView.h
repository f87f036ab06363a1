#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/core/RecylableObject.h"

#include <string>

/// What the play screen shows of a running bonus: its kind, picture and time.
struct BonusTimerInfo {
    std::string TypeID;
    std::string icon;
    float totalTime = 0.0f;
    float timeRemain = 0.0f;
};

/// One running bonus on the play screen: its icon, a fill bar running down and the time left
/// as minutes and seconds. Reports to the play screen when the time is up, then goes back
/// to the pool.
class BonusItemView : public BrivoExtension::Common::RecylableObject {
public:
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::UiImage> fillImage;
    engine::Ref<engine::Text> timeText;

    /// Shows `bonus` and (re)starts its countdown.
    void SetUp(const BonusTimerInfo& bonus);
    const BonusTimerInfo& Bonus() const { return bonus_; }
    float Remaining() const { return remaining_; }
    /// "m:ss".
    static std::string TimeText(float seconds);

    void Update() override;

private:
    BonusTimerInfo bonus_;
    float remaining_ = 0.0f;
    bool running_ = false;
};
