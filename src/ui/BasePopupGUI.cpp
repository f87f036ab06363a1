/*
 * Adds a shared count of open popups to BaseGUI's opening and closing. The counted flag lets each
 * popup add itself once and be taken off once, by Close or by destruction.
 */
#include "src/ui/BasePopupGUI.h"

void BasePopupGUI::SetUp() {
    BaseGUI::SetUp();
    for (auto& button : closeButtons)
        if (engine::Button* b = button.Get()) closeClicks.push_back(b->onClick.Subscribe([this] { Close(nullptr); }));
}

void BasePopupGUI::Open(GuiParams initParams, std::function<void()> finish) {
    BaseGUI::Open(std::move(initParams), std::move(finish));
    if (isOpenning && !counted) {
        counted = true;
        ++OpeningCount;
    }
}

void BasePopupGUI::Close(std::function<void()> finish) {
    BaseGUI::Close(std::move(finish));
    // The count drops as closing begins, without waiting for the animation.
    if (counted) {
        counted = false;
        --OpeningCount;
    }
}

// A popup destroyed while open must not keep blocking every later offer.
void BasePopupGUI::OnDestroy() {
    if (counted) {
        counted = false;
        --OpeningCount;
    }
}
