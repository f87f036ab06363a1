/*
 * Updates one requirement row; the setters skip widgets that are not set and return the row, so
 * calls can be chained.
 */
#include "src/progress/buy/RequirementUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

RequirementItem& RequirementItem::SetIcon(const std::string& icon) {
    if (engine::UiImage* img = iconImage.Get()) img->SetSpriteName(icon);
    return *this;
}

RequirementItem& RequirementItem::SetText(const std::string& text) {
    if (engine::Text* t = orderText.Get()) t->SetText(text);
    return *this;
}

RequirementItem& RequirementItem::SetVisible(bool visible) {
    // Switches the row's whole object, not the icon and text one by one.
    gameObject().SetActive(visible);
    return *this;
}

std::string RequirementItem::Text() const {
    const engine::Text* t = orderText.Get();
    return t ? t->text() : std::string();
}
