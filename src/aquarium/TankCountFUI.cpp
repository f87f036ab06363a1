/*
 * Draws a tank's count as rich text and shakes it as a warning. isPlayingWarning lets one shake
 * run at a time: it is set when a shake starts and cleared when the tween is killed or the
 * follower is recycled.
 */
#include "src/aquarium/TankCountFUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <fmt/format.h>

void TankCountFUI::SetAvatar(const std::string& avatar) {
    avatar_ = avatar;
    if (engine::UiImage* img = avatarImage.Get()) img->SetSpriteName(avatar);
}

void TankCountFUI::UpdateQuantity(int quantity, int total) {
    // Rich-text colours are written without the '#' of the hex form.
    const std::string color = quantity < total ? std::string("FFFFFF") : warningColor.ToHex().substr(1);
    // 3 of 5 gives "3/<color=#FFFFFF>5</color>"; at 5 of 5 the warning colour already applies.
    label_ = fmt::format("{0}/<color=#{1}>{2}</color>", quantity, color, total);
    if (engine::Text* t = quantityText.Get()) t->SetText(label_);
}

void TankCountFUI::PlayWarningEffect() {
    if (isPlayingWarning) return;
    engine::Text* text = quantityText.Get();
    if (!text) return;
    isPlayingWarning = true;
    ++warnings_;
    engine::Ref<TankCountFUI> self(this);
    shake_ = engine::TransformTween::ShakePosition(text->transform(), kWarningSeconds, glm::vec3(10.0f, 10.0f, 0.0f),
                                                   10, 90.0f, true)
                 .OnKill([self] {
                     if (TankCountFUI* s = self.Get()) s->isPlayingWarning = false;
                 });
}

void TankCountFUI::Recyle() {
    // Stopped before the base class recycles the follower, so an old shake does not go on moving
    // the text in its next use.
    shake_.Kill();
    isPlayingWarning = false;
    TransformFollowerUI::Recyle();
}
