/*
 * Builds the count text and keeps it in label_ even when no text component is set to show it.
 */
#include "src/aquarium/TankCountLabel.h"

#include "engine/ui/Text.h"

#include <fmt/format.h>

void TankCountLabel::UpdateQuantity(int quantity, int total) {
    const std::string color = quantity < total ? "FFFFFF" : warningColor;
    label_ = fmt::format("{0}/<color=#{1}>{2}</color>", quantity, color, total);
    if (engine::Text* t = quantityText.Get()) t->SetText(label_);
}
