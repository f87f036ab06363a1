#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/follow/TransformFollowerUI.h"

#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

/// One line of what a buy zone still asks for: an icon and a number.
class RequirementItem : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Text> orderText;

    RequirementItem& SetIcon(const std::string& icon);
    RequirementItem& SetText(const std::string& text);
    RequirementItem& SetVisible(bool visible);
    std::string Text() const;
};

/// What a buy zone still asks for: money, and creatures for some zones.
class RequirementUI : public TransformFollowerUI {
public:
    engine::Ref<RequirementItem> moneyRequirement;
    engine::Ref<RequirementItem> collectionRequirement;

    RequirementItem* MoneyRequirement() const { return moneyRequirement.Get(); }
    RequirementItem* CollectionRequirement() const { return collectionRequirement.Get(); }
};
