#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/data/ModelData.h"
#include "src/ui/BaseDataItem.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
} // namespace engine
class ListModelData;
class LockedFeatureData;

/// One look on a model screen: locked, for sale, owned or in use. Bought with creatures it is
/// owned and in use at once. A tank model in use sets the capacity of every display tank.
class ModelItem : public BaseDataItem<ModelData> {
public:
    engine::Ref<engine::GameObject> lockGroup;
    engine::Ref<engine::GameObject> usingGroup;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> priceText;
    /// The picture of the creature the price is paid in.
    engine::Ref<engine::UiImage> priceImage;

    void SetData(std::shared_ptr<ModelData> data) override;
    void Refresh();
    /// Takes the price from the diver's collection; nothing changes when short.
    void Buy();
    void Use();

    void Awake() override;

private:
    void Hook();
    void OnChangeUsingModel(ListModelData& list, const std::string& previousID);
    void OnFeatureChanged(LockedFeatureData& feature);
    ModelData* Data() const { return HoldingData.get(); }

    std::vector<engine::Subscription> subs_;
};
