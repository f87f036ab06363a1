#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/ui/Button.h"
#include "src/ui/BaseGUI.h"

#include <vector>

/// A screen that counts as an open popup while it is open; gameplay offers no popup of its
/// own while any is open. Its close buttons close it.
class BasePopupGUI : public BaseGUI {
public:
    std::vector<engine::Ref<engine::Button>> closeButtons;

    /// Popups open now. Only real changes count: reopening an open popup or closing a
    /// hidden one leaves it as it is.
    static inline int OpeningCount = 0;
    static bool HasOpeningPopup() { return OpeningCount > 0; }

    void Open(GuiParams initParams, std::function<void()> finish) override;
    void Close(std::function<void()> finish) override;
    void SetUp() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> closeClicks;
    bool counted = false;
};
