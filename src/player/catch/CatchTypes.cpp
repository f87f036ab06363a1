/*
 * Registers the components and data records of catching, bags and inventory with the engine's type
 * builder. Each call pairs a type name with field names and member pointers, so that values can be
 * matched to members by text. Components come first, then the plain records. The strings stand
 * apart from the C++ names: renaming a member leaves its registered name as it was, and a new
 * member stays unregistered until a Field line is added.
 */
#include "src/player/catch/CatchTypes.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/render/Drawable.h"
#include "src/marine/FishPool.h"
#include "src/player/bag/FishBag.h"
#include "src/player/bag/InventoryData.h"
#include "src/player/bag/LimitedInventory.h"
#include "src/player/bag/PlayerBags.h"
#include "src/player/bag/TemporaryInventory.h"
#include "src/player/catch/AnimationBoneFollower.h"
#include "src/player/catch/CatchGraphic.h"
#include "src/player/catch/Charater.h"
#include "src/player/catch/FishCatcher.h"
#include "src/player/catch/ParticleRotation.h"
#include "src/player/dive/DeepDive.h"

using BrivoExtension::Common::RecylableObject;
using engine::RegisterComponent;
using engine::RegisterRecord;

void RegisterCatchTypes() {
    RegisterComponent<FishCatcher>("FishCatcher")
        .Field("isUnlimited", &FishCatcher::isUnlimited)
        .Field("capacity", &FishCatcher::capacity)
        .Field("graphic", &FishCatcher::graphic)
        .Field("catchSound", &FishCatcher::catchSound);
    // popTime has no entry, so it keeps its default of 0.6 seconds unless code sets it.
    RegisterComponent<CatchGraphic>("CatchGraphic")
        .Field("_mSR", &CatchGraphic::_mSR)
        .Field("graphicAlpha", &CatchGraphic::graphicAlpha)
        .Field("timeDo", &CatchGraphic::timeDo);
    // Base names the parent class, so the chain here matches the C++ inheritance.
    RegisterComponent<Charater>("Charater")
        .Base<RecylableObject>()
        .Field("emojiPrefab", &Charater::emojiPrefab)
        .Field("emojiFollowTarget", &Charater::emojiFollowTarget);
    RegisterComponent<AnimationBoneFollower>("AnimationBoneFollower").Field("target", &AnimationBoneFollower::target);
    RegisterComponent<ParticleRotation>("ParticleRotation")
        .Field("ps", &ParticleRotation::ps)
        .Field("target", &ParticleRotation::target)
        .Field("offset", &ParticleRotation::offset);
    // These are the settings and links of the view. The stored fish and the bounce count are
    // protected state built up during play and have no entry.
    RegisterComponent<FishBag>("FishBag")
        .Field("needStoreFish", &FishBag::needStoreFish)
        .Field("storePool", &FishBag::storePool)
        .Field("getFishPoint", &FishBag::getFishPoint)
        .Field("uiCollectFishPosition", &FishBag::uiCollectFishPosition)
        .Field("maxObject", &FishBag::maxObject);
    // The bags themselves are not fields: PlayerBags::Awake creates them and loads their contents
    // from their save keys. What is set here is the views, the money template and the upgrade
    // record that sizes the main bag.
    RegisterComponent<PlayerBags>("PlayerBags")
        .Field("normalFishbag", &PlayerBags::normalFishbag)
        .Field("specialFishbag", &PlayerBags::specialFishbag)
        .Field("moneyPrefab", &PlayerBags::moneyPrefab)
        .Field("bagCapacityUpgradeID", &PlayerBags::bagCapacityUpgradeID);
    RegisterComponent<DeepDive>("DeepDive").Field("diveClipLength", &DeepDive::diveClipLength);

    // InventoryData declares no ID of its own but inherits it through BaseData, and its saved
    // quantity is keyed by that ID.
    RegisterRecord<InventoryData>("InventoryData")
        .Base<BaseData>()
        .Field("defaultQuantity", &InventoryData::defaultQuantity);
    // Both values default to 0. A MaxQuantity left at 0 makes an item with nothing held count as
    // full, and a TimeRefill of 0 turns refilling off.
    RegisterRecord<LimitedInventory>("LimitedInventory")
        .Base<InventoryData>()
        .Field("MaxQuantity", &LimitedInventory::MaxQuantity)
        .Field("TimeRefill", &LimitedInventory::TimeRefill);
    // Both members are inherited from QuantityData<InventoryData>, yet they are registered
    // directly on this type, without a Base entry.
    RegisterRecord<TemporaryInventory>("TemporaryInventory")
        .Field("Data", &TemporaryInventory::Data)
        .Field("Quantity", &TemporaryInventory::Quantity);
    RegisterRecord<ListTemporaryInventory>("ListTemporaryInventory")
        .Field("Temporaries", &ListTemporaryInventory::Temporaries);
}
