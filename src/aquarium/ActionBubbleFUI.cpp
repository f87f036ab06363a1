#include "src/aquarium/ActionBubbleFUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

void ActionBubbleFUI::OnCreate() {
    if (engine::Button* b = mainButton.Get()) onClick_ = b->onClick.Subscribe([this] { Click(); });
}

void ActionBubbleFUI::SetIcon(const std::string& icon) {
    if (engine::UiImage* img = actionIconImage.Get()) img->SetSpriteName(icon);
}

void ActionBubbleFUI::Click() {
    // Taken out first: the callback usually removes the bubble, and must fire only once.
    std::function<void()> click = std::exchange(clickCallback, nullptr);
    if (click) click();
}
