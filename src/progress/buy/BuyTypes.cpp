/*
 * Describes the buy zones, buy points and their panels to the engine's component registry under
 * string names. RegisterBuyTypes first runs the registration of the aquarium, player and follow
 * types, then adds its own chains. Each Field call pairs a name with a member pointer, so renaming
 * a member in C++ leaves its registered name as it was until the string is changed too. Members
 * filled in at run time are left out of the chains.
 */
#include "src/progress/buy/BuyTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/aquarium/AquariumTypes.h"
#include "src/player/BaseInteractionPoint.h"
#include "src/player/PlayerTypes.h"
#include "src/progress/buy/BaseBuyZone.h"
#include "src/progress/buy/BuyFP.h"
#include "src/progress/buy/BuyFUI.h"
#include "src/progress/buy/BuyFeaturePoint.h"
#include "src/progress/buy/BuyFeatureZone.h"
#include "src/progress/buy/GetBonusFUI.h"
#include "src/progress/buy/GetBonusFollowPoint.h"
#include "src/progress/buy/RequirementFP.h"
#include "src/progress/buy/RequirementUI.h"
#include "src/ui/follow/FollowTypes.h"

void RegisterBuyTypes() {
    using engine::RegisterComponent;
    // These come first because the chains below name bases such as LockedFeature and
    // BaseFollowPoint, which this function does not register itself.
    RegisterAquariumTypes();
    RegisterPlayerTypes();
    game::RegisterFollowTypes();

    // Holds the zone's settings only: timePlayerEnter and isShowGetMore belong to a single stay
    // and are not listed.
    RegisterComponent<BaseBuyZone>("BaseBuyZone")
        .Base<LockedFeature>()
        .Field("addForceWhenUnlock", &BaseBuyZone::addForceWhenUnlock)
        .Field("bgIcon", &BaseBuyZone::bgIcon)
        .Field("bgIconSprite", &BaseBuyZone::bgIconSprite)
        .Field("needUnlockFeature", &BaseBuyZone::needUnlockFeature)
        .Field("originalPrice", &BaseBuyZone::originalPrice)
        .Field("collectionRequirement", &BaseBuyZone::collectionRequirement)
        .Field("requirementFP", &BaseBuyZone::requirementFP)
        .Field("moneyPrefab", &BaseBuyZone::moneyPrefab)
        .Field("buyAudio", &BaseBuyZone::buyAudio)
        .Field("moneyInput", &BaseBuyZone::moneyInput)
        .Field("collectionInput", &BaseBuyZone::collectionInput);
    // Placed after BaseBuyZone, which it names as its base; it declares no instance fields of its
    // own.
    RegisterComponent<BuyFeatureZone>("BuyFeatureZone").Base<BaseBuyZone>();
    // buyPanel may stay unset, since Awake then looks for a BuyFP among the children.
    RegisterComponent<BuyFeaturePoint>("BuyFeaturePoint")
        .Base<BaseInteractionPoint>()
        .Field("featureToUnlock", &BuyFeaturePoint::featureToUnlock)
        .Field("buyRequirement", &BuyFeaturePoint::buyRequirement)
        .Field("itemSprite", &BuyFeaturePoint::itemSprite)
        .Field("title", &BuyFeaturePoint::title)
        .Field("buyPanel", &BuyFeaturePoint::buyPanel);

    // Derives straight from engine::Behaviour, so no Base is named.
    RegisterComponent<RequirementItem>("RequirementItem")
        .Field("iconImage", &RequirementItem::iconImage)
        .Field("orderText", &RequirementItem::orderText);
    RegisterComponent<RequirementUI>("RequirementUI")
        .Base<TransformFollowerUI>()
        .Field("moneyRequirement", &RequirementUI::moneyRequirement)
        .Field("collectionRequirement", &RequirementUI::collectionRequirement);
    // The direct C++ base is the template UIFollowPoint<RequirementUI>; the chain names
    // BaseFollowPoint instead, as the other two follow points here do.
    RegisterComponent<RequirementFP>("RequirementFP").Base<BaseFollowPoint>();
    // buyRequire is not listed because SetUp passes it in each time the panel is filled.
    RegisterComponent<BuyFUI>("BuyFUI")
        .Base<BaseGetBonusFUI>()
        .Field("itemAvatarImage", &BuyFUI::itemAvatarImage)
        .Field("currencyAvatarImage", &BuyFUI::currencyAvatarImage)
        .Field("priceText", &BuyFUI::priceText)
        .Field("titleText", &BuyFUI::titleText)
        .Field("buyButton", &BuyFUI::buyButton);
    RegisterComponent<BuyFP>("BuyFP").Base<BaseFollowPoint>();
    // anim refers to an object, not to its GUIAnim, which is looked up on each use.
    RegisterComponent<GetBonusFUI>("GetBonusFUI")
        .Base<BaseGetBonusFUI>()
        .Field("anim", &GetBonusFUI::anim)
        .Field("iconImage", &GetBonusFUI::iconImage)
        .Field("titleText", &GetBonusFUI::titleText)
        .Field("priceText", &GetBonusFUI::priceText)
        .Field("watchAdsButton", &GetBonusFUI::watchAdsButton)
        .Field("buyButton", &GetBonusFUI::buyButton);
    RegisterComponent<GetBonusFollowPoint>("GetBonusFollowPoint").Base<BaseFollowPoint>();
}
