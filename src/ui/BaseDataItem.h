#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/ui/Item.h"

#include <memory>
#include <string>

/// A shop list item that shows a record's name, description and picture.
template <class T> class BaseDataItem : public Item<T> {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::UiImage> avatarImage;
    /// Resizes the picture to the sprite's own size.
    bool setNativeSizeAvatar = false;

    void SetData(std::shared_ptr<T> data) override {
        Item<T>::SetData(data);
        if (!data) return;
        if (engine::Text* t = nameText.Get()) t->SetText(data->Name);
        if (engine::Text* t = descriptionText.Get()) t->SetText(data->Description);
        if (engine::UiImage* image = avatarImage.Get()) {
            image->SetSpriteName(data->Avatar);
            if (setNativeSizeAvatar) image->SetNativeSize();
        }
    }
};

/// Registers a concrete item type with the shared display fields.
template <class TItem, class T> engine::TypeBuilder<TItem> RegisterDataItem(const std::string& name) {
    using Base = BaseDataItem<T>;
    return engine::RegisterComponent<TItem>(name)
        .Field("nameText", &Base::nameText)
        .Field("descriptionText", &Base::descriptionText)
        .Field("avatarImage", &Base::avatarImage)
        .Field("setNativeSizeAvatar", &Base::setNativeSizeAvatar);
}
