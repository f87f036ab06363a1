#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "src/data/QuantityData.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace BrivoExtension::Common {
class RecylableObject;
}
class BagData;
class FishBag;
class FisherMan;
class MarinerData;

/// The player's two bags and their views: the capacity-limited main bag of caught fish and the
/// unlimited collection store of sea-floor creatures, spent like a currency. Sits on the
/// player's object; creates and loads both bags when it wakes.
class PlayerBags : public engine::Behaviour {
public:
    static constexpr int kMoneyProducts = 5;
    static constexpr float kMoneyProductInterval = 0.05f;

    /// The everyday bag view and the glass-tank bonus view.
    engine::Ref<FishBag> normalFishbag;
    engine::Ref<FishBag> specialFishbag;
    /// Money product template; the player's own when unset.
    engine::Ref<BrivoExtension::Common::RecylableObject> moneyPrefab;
    /// The upgrade record whose level sizes the main bag.
    std::string bagCapacityUpgradeID = "bag_capacity";

    /// A spend found too little: the offer of more of that creature (amount in units).
    static inline engine::Event<const MarinerData&, int> OnNeedMoreMariner;

    /// The player's bags, or null before waking.
    static PlayerBags* Of(const engine::GameObject& player);

    const std::shared_ptr<BagData>& MainBagData() const { return mainBag_; }
    const std::shared_ptr<BagData>& InfinityBagData() const { return infinityBag_; }
    bool IsUsingGlassTank() const;

    /// Adds to the collection store and flies its icon.
    void Collect(const std::shared_ptr<MarinerData>& mariner, int quantity);
    /// Takes from the collection store; with too little takes nothing, opens the offer, false.
    bool TrySpend(const MarinerData& data, int quantity);
    /// A requirement names its creature by ID in the creature table.
    bool TrySpend(const QuantityData<MarinerData>& require);
    int GetCollectionQuantity(const MarinerData& data) const;
    /// Five money products jump in from `startPos`; then `finish` runs and the money is paid, once.
    void ReceiveMoney(int money, const glm::vec3& startPos, std::function<void()> finish);
    void TurnOnGlassTank();
    void TurnOnNormalFishBag();

    void Awake() override;

private:
    FisherMan* Owner() const { return owner_.Get(); }
    int BonusCapacity() const;
    int SavedBagLevel() const;
    void ShowViews(bool glass);

    engine::Ref<FisherMan> owner_;
    std::shared_ptr<BagData> mainBag_;
    std::shared_ptr<BagData> infinityBag_;
    engine::Subscription bagFullLog_;
};
