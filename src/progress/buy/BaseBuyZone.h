#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "src/data/MarinerData.h"
#include "src/data/QuantityData.h"
#include "src/player/triggers/IPlayerEnterTrigger.h"
#include "src/player/triggers/IPlayerExitTrigger.h"
#include "src/player/triggers/IPlayerStayTrigger.h"
#include "src/progress/LockedFeature.h"

#include <string>

namespace BrivoExtension::Common {
class RecylableObject;
}
namespace engine {
class Drawable;
}
class Player;
class RequirementFP;

/// A patch on the ground in front of something for sale. While the player stands still on it,
/// money (and for some zones creatures from the collection) is paid in about ten steps, each
/// flying from the player into the zone; what is still owed is saved. Paid off, it unlocks its
/// feature and shrinks away. The zone itself shows once the feature before it is unlocked.
class BaseBuyZone : public LockedFeature,
                    public IPlayerEnterTrigger,
                    public IPlayerStayTrigger,
                    public IPlayerExitTrigger {
public:
    static constexpr const char* kMoneyKeyPrefix = "BUY_ZONE_REMAINNING_PRICE_COUNT";
    static constexpr const char* kCollectionKeyPrefix = "BUY_ZONE_COLLECTION_REQUIRED_QUANTITY_KEY";
    /// Standing still this long after entering before anything is paid.
    static constexpr float kEnterDelay = 0.5f;
    static constexpr float kInputTime = 0.3f;
    static constexpr float kInputJumpForce = 2.0f;
    static constexpr float kShrinkTime = 0.5f;
    /// A money offer comes only once what is owed is below this share of the price.
    static constexpr float kOfferShare = 0.2f;

    /// Bounce the player up when the purchase completes.
    bool addForceWhenUnlock = false;
    /// The ground icon and the picture it shows.
    engine::Ref<engine::Drawable> bgIcon;
    std::string bgIconSprite;
    engine::Ref<LockedFeature> needUnlockFeature;
    int originalPrice = 0;
    /// Creatures also asked for (no kind: none).
    QuantityData<MarinerData> collectionRequirement;
    /// The label of what is still owed (found among the children when not set).
    engine::Ref<RequirementFP> requirementFP;
    /// The pile that flies in for each money payment.
    engine::Ref<BrivoExtension::Common::RecylableObject> moneyPrefab;
    engine::AssetRef<engine::AudioClip> buyAudio;
    engine::Ref<engine::GameObject> moneyInput;
    engine::Ref<engine::GameObject> collectionInput;
    double timePlayerEnter = -1.0e9;

    void FeaturesItUnlocks(std::vector<const LockedFeature*>& out) const override;
    /// An offer of more money or creatures was made during this stay.
    bool isShowGetMore = false;

    /// Raised for every payment.
    engine::Event<> OnDropMaterial;
    /// The player ran out of money near the end of a price: the offer of more (what is owed).
    static inline engine::Event<int> OnGetMoreMoney;

    /// step(P): P / 10 from 10 on, 1 below, nothing for 0.
    static int Step(int fullAmount);
    /// What one payment of a full amount can be, given what the player has and what is owed.
    static int GetCurrencyStep(int oriPrice, int availableQuantity, int requireQuantity);

    std::string MONEY_REQUIRED_QUANTITY_KEY() { return kMoneyKeyPrefix + UniqueID(); }
    std::string COLLECTION_REQUIRED_QUANTITY_KEY() { return kCollectionKeyPrefix + UniqueID(); }
    /// Saved; read within 0 and the full amount.
    int MoneyRequiredQuantity();
    void SetMoneyRequiredQuantity(int value);
    int CollectionRequiredQuantity();
    void SetCollectionRequiredQuantity(int value);
    LockedFeature* Feature() const { return needUnlockFeature.Get(); }
    bool IsSold() const;

    void SetIcon(const std::string& icon);

    void OnPlayerEnter(Player& player) override;
    void OnPlayerStay(Player& player) override;
    void OnPlayerExit(Player& player) override;
    /// Completion: unlocks the feature, plays the sound, removes the label, shrinks away.
    virtual void FirstBuy();
    virtual void OnFirstSpendMoney() {}

    void Awake() override;

protected:
    void SetUpState() override;

private:
    bool CanTrade() const;
    bool PayMoney();
    bool PayCollection(Player& player);
    void Input(BrivoExtension::Common::RecylableObject* pile, const Player& player, engine::GameObject* input);
    void CheckComplete(Player& player);
    void RefreshMoneyLabel(int owed);
    void RefreshCollectionLabel(int owed);

    bool bought_ = false;
};
