#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/ui/follow/TransformFollowerUI.h"

#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

/// "count/capacity" over a tank; the capacity turns to the warning colour once the tank is
/// full, and the count shakes when the player brings fish to a full tank.
class TankCountFUI : public TransformFollowerUI {
public:
    static constexpr float kWarningSeconds = 0.5f;

    engine::Ref<engine::UiImage> avatarImage;
    engine::Ref<engine::Text> quantityText;
    engine::Color warningColor{1.0f, 0.25f, 0.25f, 1.0f};
    bool isPlayingWarning = false;

    void SetAvatar(const std::string& avatar);
    void UpdateQuantity(int quantity, int total);
    /// Ignored while a shake plays.
    void PlayWarningEffect();

    const std::string& Label() const { return label_; }
    const std::string& Avatar() const { return avatar_; }
    /// Shakes started so far.
    int WarningsPlayed() const { return warnings_; }

    void Recyle() override;

private:
    std::string label_;
    std::string avatar_;
    int warnings_ = 0;
    engine::TweenHandle shake_;
};
