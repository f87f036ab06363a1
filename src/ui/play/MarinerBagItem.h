#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/ui/SpringAnimation.h"
#include "src/ui/play/CollectedMarinerIcon.h"

#include <memory>

class MarinerData;
struct MarinerBagData;
namespace engine {
class Transform;
}

/// One row of a bag panel: a creature's avatar and how many are carried. A catch flies the
/// creature's icon into the row and the number changes when it lands.
class MarinerBagItem : public engine::Behaviour {
public:
    engine::Ref<CollectedMarinerIcon> catchFishItemPrefab;
    engine::Ref<engine::GameObject> parentRect;
    engine::Ref<engine::UiImage> avatar;
    engine::Ref<engine::Text> quantitiesText;
    engine::Ref<SpringAnimation> avatarHightLightAnim;
    /// The creature of a row placed in advance.
    engine::AssetRef<MarinerData> data;
    /// Shown even at 0.
    bool alwayDisplay = false;

    const std::shared_ptr<MarinerData>& Data() const { return data.asset; }
    int Quantity() const { return quantities; }
    void SetData(std::shared_ptr<MarinerData> d);
    void SetQuantity(int n) { quantities = n; }
    void SetParentRect(engine::GameObject* rect) { parentRect.Reset(rect); }
    /// Shows the stored quantity.
    void Show();
    void OnUpdateValue(const MarinerBagData& entry);
    /// A unit was caught at `getPoint`: its icon flies in, then the number changes.
    void GetFish(const MarinerBagData& entry, engine::Transform* getPoint);

private:
    int quantities = 0;
};
