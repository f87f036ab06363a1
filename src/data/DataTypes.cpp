/*
 * Describes the game's data records and data components to the engine by name, and adds content
 * checks for broken tables and missing identifiers. RegisterDataTypes is the entry point: core
 * types first, then records, tuning and components, and last the checks. One check reads the JSON
 * of the Datas folder and the other walks scene objects; both append messages to the error list
 * handed to them. DataManager::Tables() supplies the expected table paths and types, so
 * registration, checks and loading have to agree on the same names.
 */
#include "src/data/DataTypes.h"

#include "engine/assets/ContentValidator.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "src/core/CoreTypes.h"
#include "src/data/AquariumConfigs.h"
#include "src/data/BonusItemConfigs.h"
#include "src/data/DataIdentifier.h"
#include "src/data/DataManager.h"
#include "src/data/FishMoverConfigs.h"
#include "src/data/IdentifiedObject.h"
#include "src/data/TankManagerConfigs.h"
#include "src/data/TankModelData.h"

#include <algorithm>
#include <filesystem>

namespace game {
namespace {

using engine::RegisterRecord;

// CheckTable and HasRecord compare the list record names and read "Datas", "ID", "defaultModel"
// and "defaultVehicle" by the same spelling, so a rename here must be made there as well. Every
// Base<> names a record registered further up.
void RegisterRecords() {
    RegisterRecord<BaseData>("BaseData")
        .Field("ID", &BaseData::ID)
        .Field("Name", &BaseData::Name)
        .Field("Description", &BaseData::Description)
        .Field("Avatar", &BaseData::Avatar);
    // Each instance of the QuantityData template gets its own registered name: this one is
    // BaseDataQuantity, the one for MarinerData is MarinerQuantity.
    RegisterRecord<QuantityData<BaseData>>("BaseDataQuantity")
        .Field("Data", &QuantityData<BaseData>::Data)
        .Field("Quantity", &QuantityData<BaseData>::Quantity);
    RegisterRecord<MarinerData>("MarinerData")
        .Base<BaseData>()
        .Field("Prefab", &MarinerData::Prefab)
        .Field("ProductPrefab", &MarinerData::ProductPrefab)
        .Field("LockLevel", &MarinerData::LockLevel)
        .Field("Price", &MarinerData::Price)
        .Field("CatchTime", &MarinerData::CatchTime);
    RegisterRecord<QuantityData<MarinerData>>("MarinerQuantity")
        .Field("Data", &QuantityData<MarinerData>::Data)
        .Field("Quantity", &QuantityData<MarinerData>::Quantity);
    RegisterRecord<ListMarinerData>("ListMarinerData")
        .Base<BaseData>()
        .Field("Datas", &ListMarinerData::Datas)
        .Field("Avatars", &ListMarinerData::Avatars)
        .Field("prefabs", &ListMarinerData::prefabs);

    RegisterRecord<LockedFeatureData>("LockedFeatureData")
        .Base<BaseData>()
        .Field("defaultUnlocked", &LockedFeatureData::defaultUnlocked)
        .Field("defaultOwned", &LockedFeatureData::defaultOwned)
        .Field("BuyRequirement", &LockedFeatureData::BuyRequirement)
        .Field("NextFeatureUnlock", &LockedFeatureData::NextFeatureUnlock)
        .Field("NextFeatureOwn", &LockedFeatureData::NextFeatureOwn);
    RegisterRecord<ModelData>("ModelData")
        .Base<LockedFeatureData>()
        .Field("Prefab", &ModelData::Prefab)
        .Field("eventName", &ModelData::eventName);
    // Bases chain: a tank model also carries the fields of ModelData, LockedFeatureData and
    // BaseData, so its ID comes from three levels up.
    RegisterRecord<TankModelData>("TankModelData").Base<ModelData>().Field("Capacity", &TankModelData::Capacity);
    RegisterRecord<ListModelData>("ListModelData")
        .Base<BaseData>()
        .Field("Datas", &ListModelData::Datas)
        .Field("Avatars", &ListModelData::Avatars)
        .Field("defaultModel", &ListModelData::defaultModel)
        .Field("Prefabs", &ListModelData::Prefabs);

    RegisterRecord<PetData>("PetData")
        .Base<BaseData>()
        .Field("Model", &PetData::Model)
        .Field("BuyRequirement", &PetData::BuyRequirement)
        .Field("GroundSpeed", &PetData::GroundSpeed)
        .Field("SeaSpeed", &PetData::SeaSpeed)
        .Field("TotalWatchCount", &PetData::TotalWatchCount)
        .Field("Price", &PetData::Price);
    // Unlike the other lists, the pets sit under "Pets" and not "Datas", so HasRecord would find
    // no record in this table.
    RegisterRecord<ListPetData>("ListPetData").Field("Pets", &ListPetData::Pets);

    engine::RegisterEnum<VehicleType>({{"Ground", VehicleType::Ground}, {"Water", VehicleType::Water}});
    RegisterRecord<VehicleData>("VehicleData")
        .Base<BaseData>()
        .Field("Slot", &VehicleData::Slot)
        .Field("Prefab", &VehicleData::Prefab)
        .Field("AnimationID", &VehicleData::AnimationID)
        .Field("MaxYPos", &VehicleData::MaxYPos)
        .Field("SpeedBooster", &VehicleData::SpeedBooster)
        .Field("ReduceTimeCatch", &VehicleData::ReduceTimeCatch);
    RegisterRecord<ListVehicleData>("ListVehicleData")
        .Base<BaseData>()
        .Field("Datas", &ListVehicleData::Datas)
        .Field("Avatars", &ListVehicleData::Avatars)
        .Field("defaultVehicle", &ListVehicleData::defaultVehicle)
        .Field("DEFAULT_GROUND_VEHICLE_ID_KEY", &ListVehicleData::DEFAULT_GROUND_VEHICLE_ID_KEY);

    engine::RegisterEnum<UpgradeType>({{"Coin", UpgradeType::Coin}, {"WatchAds", UpgradeType::WatchAds}});
    RegisterRecord<UpgradeLevel>("UpgradeLevel")
        .Field("Cost", &UpgradeLevel::Cost)
        .Field("totalTimeWatch", &UpgradeLevel::totalTimeWatch);
    RegisterRecord<UpgradeData>("UpgradeData")
        .Base<BaseData>()
        .Field("NeedTutorial", &UpgradeData::NeedTutorial)
        .Field("OwnerName", &UpgradeData::OwnerName)
        .Field("TimeUpgrade", &UpgradeData::TimeUpgrade)
        .Field("UpgradeLevelDatas", &UpgradeData::UpgradeLevelDatas);
    RegisterRecord<ListUpgradeDatas>("ListUpgradeDatas").Field("Datas", &ListUpgradeDatas::Datas);
}

// None of these records names a base, so unlike most table records they get no ID field from
// BaseData.
void RegisterTuning() {
    RegisterRecord<AquariumConfigs>("AquariumConfigs")
        .Field("GameBGAudio", &AquariumConfigs::GameBGAudio)
        .Field("GlassTankBonusCapacity", &AquariumConfigs::GlassTankBonusCapacity)
        .Field("BaseStaticMarinerUnit", &AquariumConfigs::BaseStaticMarinerUnit)
        .Field("CatchMoveSpeed", &AquariumConfigs::CatchMoveSpeed)
        .Field("CollectFishUpMoveSpeed", &AquariumConfigs::CollectFishUpMoveSpeed)
        .Field("CollectFishDownMoveSpeed", &AquariumConfigs::CollectFishDownMoveSpeed)
        .Field("CollectFishHeight", &AquariumConfigs::CollectFishHeight)
        .Field("CollectFishJumpSpeed", &AquariumConfigs::CollectFishJumpSpeed)
        .Field("CollectFishDownSpeed", &AquariumConfigs::CollectFishDownSpeed);
    RegisterRecord<DataConfigs>("DataConfigs").Field("DefaultCoin", &DataConfigs::DefaultCoin);
    RegisterRecord<BonusItemConfigs>("BonusItemConfigs")
        .Field("AllBonusItems", &BonusItemConfigs::AllBonusItems)
        .Field("BonusGlassTank", &BonusItemConfigs::BonusGlassTank)
        .Field("BonusGroundVehicles", &BonusItemConfigs::BonusGroundVehicles)
        .Field("BonusWaterVehicles", &BonusItemConfigs::BonusWaterVehicles);
    RegisterRecord<TankManagerConfigs>("TankManagerConfigs")
        .Field("ActiveLevel", &TankManagerConfigs::ActiveLevel)
        .Field("RandomTimes", &TankManagerConfigs::RandomTimes);
    RegisterRecord<FishMovingConfig>("FishMovingConfig")
        .Field("BaseMoveSpeedPercent", &FishMovingConfig::BaseMoveSpeedPercent)
        .Field("BaseRotationSpeed", &FishMovingConfig::BaseRotationSpeed)
        .Field("TurnBackMoveSpeedPercent", &FishMovingConfig::TurnBackMoveSpeedPercent)
        .Field("TurnBackRotationSpeed", &FishMovingConfig::TurnBackRotationSpeed);
    RegisterRecord<FishMoverConfigs>("FishMoverConfigs")
        .Field("FreeMoveConfig", &FishMoverConfigs::FreeMoveConfig)
        .Field("LimitMoveConfig", &FishMoverConfigs::LimitMoveConfig)
        .Field("EscapeMovePercent", &FishMoverConfigs::EscapeMovePercent)
        .Field("EscapeRotationSpeed", &FishMoverConfigs::EscapeRotationSpeed)
        .Field("JumpDistance", &FishMoverConfigs::JumpDistance)
        .Field("SlideTime", &FishMoverConfigs::SlideTime)
        .Field("CanSlide", &FishMoverConfigs::CanSlide);
}

bool HasRecord(const engine::Json& table, const std::string& id) {
    // A missing or non-array Datas counts as no match. Entries are raw JSON and may be malformed,
    // so each is tested for being an object with an ID before the comparison.
    if (!table.contains("Datas") || !table["Datas"].is_array()) return false;
    return std::any_of(table["Datas"].begin(), table["Datas"].end(),
                       [&](const engine::Json& r) { return r.is_object() && r.contains("ID") && r["ID"] == id; });
}

/// The tables must have the types the manager stores them as, and their defaults must name
/// records of their own list.
void CheckTable(const std::string& file, const engine::Json& json, std::vector<std::string>& errors) {
    // Only the file's stem is used: a path ending in Datas/AllHats.json becomes "Datas/AllHats",
    // the form Tables() uses. A file that matches no table passes without a check.
    std::string rel = "Datas/" + std::filesystem::path(file).stem().string();
    for (const auto& t : DataManager::Tables()) {
        if (rel != t.path) continue;
        if (!json.is_object() || !json.contains("$type") || json["$type"] != t.type) {
            errors.push_back(file + ": data table must be a " + std::string(t.type));
            // With the wrong type the default fields have no agreed meaning, so one message is
            // enough and the rest is skipped.
            return;
        }
        // The single default is checked only when it is present and a string; testing is_string()
        // first keeps get<std::string>() from being called on another JSON type.
        if (json.contains("defaultModel") && json["defaultModel"].is_string() &&
            !HasRecord(json, json["defaultModel"].get<std::string>()))
            errors.push_back(file + ": defaultModel '" + json["defaultModel"].get<std::string>() + "' is not in Datas");
        // Here the default is a list, and each bad entry gets its own message. With ["V1", 7] and
        // only V1 in Datas, V1 passes and 7 is reported; dump() prints it because an entry may not
        // be a string.
        if (json.contains("defaultVehicle") && json["defaultVehicle"].is_array())
            for (auto& id : json["defaultVehicle"])
                if (!id.is_string() || !HasRecord(json, id.get<std::string>()))
                    errors.push_back(file + ": defaultVehicle " + id.dump() + " is not in Datas");
    }
}

/// An object that saves state without an id would share its saved keys with every such object.
void CheckIdentifiers(const std::string& file, const std::vector<std::unique_ptr<engine::GameObject>>& roots,
                      std::vector<std::string>& errors) {
    engine::ContentValidator::ForEachObject(roots, [&](const engine::GameObject& g) {
        // An identifier on the object itself is enough, whatever the identifier fields of its
        // other components hold. Without one, each IdentifiedObject on it must have that field
        // set.
        if (g.GetComponent<DataIdentifier>()) return;
        // The dynamic_cast also catches classes derived from IdentifiedObject, so a new saving
        // component that derives from it is covered without being listed here.
        for (auto& c : g.Components())
            if (auto* saved = dynamic_cast<IdentifiedObject*>(c.get()); saved && !saved->identifier) {
                const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of(*c);
                errors.push_back(file + ": " + g.Path() + ": " + (type ? type->name : std::string("a component")) +
                                 " saves state, but the object has no DataIdentifier");
                // Leaves only the lambda: one message per object, then the walk goes on with the
                // next.
                return;
            }
    });
}

} // namespace

void RegisterDataTypes() {
    BrivoExtension::Common::RegisterCoreTypes();
    RegisterRecords();
    RegisterTuning();
    engine::RegisterComponent<DataIdentifier>("DataIdentifier").Field("UniqueID", &DataIdentifier::UniqueID);
    engine::RegisterComponent<IdentifiedObject>("IdentifiedObject").Field("identifier", &IdentifiedObject::identifier);
    // needDontDestroy is inherited, and no Base<> is named, so it is listed here itself. The table
    // pointers are left out because the loading routine fills them.
    engine::RegisterComponent<DataManager>("DataManager")
        .Field("needDontDestroy", &DataManager::needDontDestroy)
        .Field("configs", &DataManager::configs);

    // At run time a missing table is replaced by an empty one with only a log entry; requiring
    // each path here lets validation report the gap.
    for (const auto& t : DataManager::Tables())
        engine::ContentValidator::RequireFile(t.path);
    // The type registration above runs again on every call, but this flag keeps a second call from
    // adding the two checks again.
    static bool checkAdded = false;
    if (!checkAdded) {
        engine::ContentValidator::AddFolderCheck("Datas", CheckTable);
        engine::ContentValidator::AddSceneCheck("identifiers", CheckIdentifiers);
        checkAdded = true;
    }
}

} // namespace game
