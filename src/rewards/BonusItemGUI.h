#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/ui/BasePopupGUI.h"

#include <memory>
#include <string>

class BonusItemData;

/// The offer of a timed boost: watching a video (or nothing, when ads are off) gives it.
class BonusItemGUI : public BasePopupGUI {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Button> getButton;
    std::shared_ptr<BonusItemData> bonusData;

    /// "Get {0} for {1} seconds".
    static std::string Description(const BonusItemData& data);

    /// [the offered item (shared_ptr<BonusItemData>)].
    void Open(GuiParams initParams, std::function<void()> finish) override;
    void SetUp() override;
    /// A video unless ads are off; the boost only when it was watched to the end.
    void GetBonus();
    /// Starts the boost and closes.
    void TakeBonus();

private:
    engine::Subscription getClick_;
};
