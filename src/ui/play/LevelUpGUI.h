#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/ui/BasePopupGUI.h"

#include <memory>

class MarinerData;

/// The level-up popup: the new level and the creature it opens. Closing it offers more of that
/// creature from its tank when the level allows; `OnClosed` is raised when that offer ends.
class LevelUpGUI : public BasePopupGUI {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::UiImage> fishIconImage;
    engine::Ref<engine::Text> fishPriceText;
    engine::Ref<engine::Text> fishNameText;
    std::shared_ptr<MarinerData> currentData;

    static inline engine::Event<const MarinerData&> OnClosed;

    /// [level (int), creature (shared_ptr<MarinerData>)].
    void Open(GuiParams initParams, std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;

private:
    void AfterClose();
};
