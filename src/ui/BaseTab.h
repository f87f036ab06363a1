#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <string>

/// A tab button of a tabbed screen, showing one record.
template <class T> class BaseTab : public engine::Behaviour {
public:
    using Record = T;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::UiImage> bgImage;
    std::string selectedSprite;
    std::string unselectedSprite;
    /// Local height of the background image when selected / not.
    float selectedYPos = 0.0f;
    float unselectedYPos = 0.0f;
    bool isSelected = false;
    std::shared_ptr<T> Data;

    /// Raised by a click on a tab that is not selected.
    engine::Event<BaseTab<T>*> OnSelect;

    void SetData(std::shared_ptr<T> data) { Data = std::move(data); }
    void SetSelect(bool select) {
        isSelected = select;
        engine::UiImage* bg = bgImage.Get();
        if (!bg) return;
        bg->SetSpriteName(select ? selectedSprite : unselectedSprite);
        glm::vec3 p = bg->transform().LocalPosition();
        p.y = select ? selectedYPos : unselectedYPos;
        bg->transform().SetLocalPosition(p);
        bg->SetNativeSize();
    }
    /// Shows the title with every "_" as a line break.
    void SetTitle(const std::string& title) {
        if (engine::Text* t = titleText.Get()) t->SetText(engine::Text::UnderscoresToLineBreaks(title));
    }
    void OnClick() {
        if (isSelected) return;
        OnSelect(this);
    }

    void Start() override {
        if (auto* button = GetComponent<engine::Button>()) click = button->onClick.Subscribe([this] { OnClick(); });
    }

private:
    engine::Subscription click;
};

/// Registers a concrete tab type with the tab fields, so screens and templates can name it.
template <class TTab> engine::TypeBuilder<TTab> RegisterTab(const std::string& name) {
    using Tab = BaseTab<typename TTab::Record>;
    return engine::RegisterComponent<TTab>(name)
        .Field("titleText", &Tab::titleText)
        .Field("bgImage", &Tab::bgImage)
        .Field("selectedSprite", &Tab::selectedSprite)
        .Field("unselectedSprite", &Tab::unselectedSprite)
        .Field("selectedYPos", &Tab::selectedYPos)
        .Field("unselectedYPos", &Tab::unselectedYPos);
}
