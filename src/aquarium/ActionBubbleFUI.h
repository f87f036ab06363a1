#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/ui/follow/TransformFollowerUI.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class UiImage;
} // namespace engine

/// A tappable bubble over a world object (the repair bubble of a broken tank).
class ActionBubbleFUI : public TransformFollowerUI {
public:
    engine::Ref<engine::UiImage> actionIconImage;
    engine::Ref<engine::Button> mainButton;
    /// Runs on the next tap only.
    std::function<void()> clickCallback;

    void SetIcon(const std::string& icon);
    void Show(std::function<void()> callback) { clickCallback = std::move(callback); }
    /// A tap, as the button raises it.
    void Click();

protected:
    void OnCreate() override;

private:
    engine::Subscription onClick_;
};
