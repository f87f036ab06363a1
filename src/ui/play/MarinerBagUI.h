#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/ui/play/MarinerBagItem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class BagData;
class PlayerBags;

/// Base of the bag panels: one row per creature kind carried, rows placed in advance first.
class MarinerBagUI : public engine::Behaviour {
public:
    engine::Ref<MarinerBagItem> bagItemPrefab;
    engine::Ref<engine::GameObject> bagItemParent;
    /// Where catch icons fly.
    engine::Ref<engine::GameObject> getItemRect;
    std::vector<engine::Ref<MarinerBagItem>> availableItems;
    /// The diver whose bags are shown (scene path; the panel is a screen template of its own).
    std::string playerPath = "Island/Player";

    /// The row of the entry's kind, made when missing.
    MarinerBagItem* UpdateData(const MarinerBagData& entry);
    void OnChangeBagValue(const MarinerBagData& entry);
    void OnGetFish(const MarinerBagData& entry, engine::Transform* getPoint);
    const std::map<std::string, engine::Ref<MarinerBagItem>>& Rows() const { return catchedFishItems; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnInit() {}
    PlayerBags* FindBags() const;
    /// Subscribes the value and collect events and shows every entry already in `bag`.
    void Watch(const std::shared_ptr<BagData>& bag);

    std::map<std::string, engine::Ref<MarinerBagItem>> catchedFishItems;
    std::vector<engine::Subscription> subs_;
    std::shared_ptr<BagData> bag_;
};
