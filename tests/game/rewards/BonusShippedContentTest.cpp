/*
 * Checks the shipped bonus data itself, not the timing or effect of the boosts. One test resolves
 * the table's lists through a manager and compares the results with the names in the configuration
 * and with the vehicle list. The other parses the map's JSON without building the scene, and
 * confirms that its manager uses this same table and that its bonus points refer to loadable
 * items.
 */
#include "engine/assets/AssetStore.h"
#include "engine/assets/Json.h"
#include "src/data/ListVehicleData.h"
#include "src/rewards/BonusSpecialBagData.h"
#include "tests/game/rewards/BonusFixture.h"

#include <filesystem>
#include <fstream>
#include <set>

/// The shipped bonus table under a manager, as the map gives it.
class ShippedBonusItems : public ::testing::Test {
protected:
    ShippedBonusItems() {
        // Must come before the load below, which finds its path within the chosen content.
        game::test::UseShippedContent();
        manager = w->CreateObject("BonusItemManager")->AddComponent<BonusItemManager>();
        manager->configs.asset = engine::AssetStore::Instance().Load<BonusItemConfigs>("Datas/BonusItemConfigs");
    }
    engine::test::TestWorld w;
    BonusItemManager* manager = nullptr;
};

TEST_F(ShippedBonusItems, EveryListNamesAnItemOfTheTableOfTheRightKind) {
    ASSERT_NE(manager->configs.Get(), nullptr);
    const auto items = manager->AllBonusItems();
    ASSERT_EQ(items.size(), manager->Configs().AllBonusItems.size()) << "every record is a bonus item";
    std::set<std::string> ids;
    for (const auto& item : items) {
        // insert().second is false when the ID is already in the set, so a repeated ID fails here
        // with its name.
        EXPECT_TRUE(ids.insert(item->ID).second) << "duplicate " << item->ID;
        EXPECT_FALSE(item->TypeID.empty()) << item->ID;
        EXPECT_GT(item->TimeBonus, 0.0f) << item->ID;
    }
    // Compares pointers and not IDs: the item has to be the very object held in the table, so an
    // equal copy would fail.
    auto inTable = [&](const std::shared_ptr<BonusItemData>& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    std::shared_ptr<BonusItemData> glass = manager->BonusGlassTank();
    EXPECT_NE(std::dynamic_pointer_cast<BonusSpecialBagData>(glass), nullptr);
    EXPECT_TRUE(inTable(glass));

    auto vehicles = engine::AssetStore::Instance().Load<ListVehicleData>("Datas/AllVehicles");
    ASSERT_NE(vehicles, nullptr);
    for (VehicleType type : {VehicleType::Ground, VehicleType::Water}) {
        const auto list = manager->BonusVehicles(type);
        const auto& named =
            type == VehicleType::Water ? manager->Configs().BonusWaterVehicles : manager->Configs().BonusGroundVehicles;
        // A name that resolves to nothing shortens the list: three names with one unresolved would
        // give 2 against 3.
        EXPECT_EQ(list.size(), named.size()) << "every entry resolves to a vehicle bonus";
        EXPECT_FALSE(list.empty());
        for (const auto& item : list) {
            EXPECT_TRUE(inTable(item)) << item->ID;
            EXPECT_EQ(item->VehicleType, type) << item->ID;
            // Stops the test here because the next checks dereference BonusVehicle.
            ASSERT_TRUE(item->BonusVehicle) << item->ID;
            EXPECT_NE(vehicles->GetData(item->BonusVehicle->ID), nullptr) << item->ID;
            EXPECT_NE(item->BonusVehicle->ID, vehicles->GetDefaultVehicleID(type)) << "a bonus better than the default";
        }
    }
}

TEST_F(ShippedBonusItems, TheMapRunsTheManagerOverThisTableAndItsPointsGiveItsItems) {
    std::ifstream in(std::filesystem::path(AQUARIUM_CONTENT_DIR) / "scenes" / "Map 0.json");
    const engine::Json map = engine::Json::parse(in);
    int managers = 0, points = 0;
    // The fallback values let objects without components, and components without a type, be passed
    // over.
    for (const auto& object : map["objects"])
        for (const auto& c : object.value("components", engine::Json::array())) {
            const std::string type = c.value("type", "");
            if (type == "BonusItemManager") {
                ++managers;
                EXPECT_EQ(c.value("configs", ""), "Datas/BonusItemConfigs");
            }
            if (type != "GetBonusItemPoint") continue;
            ++points;
            const std::string ref = c.value("bonusData", "");
            std::string error;
            // Asks for a BonusItemData, so the reference has to lead to a record of that kind; the
            // loader's message is printed if it does not.
            auto record = engine::AssetStore::Instance().LoadRecord(ref, typeid(BonusItemData), &error);
            EXPECT_NE(record, nullptr) << ref << ": " << error;
        }
    // Without these counts a map with no manager and no points would pass, since the checks in the
    // loop would not run.
    EXPECT_EQ(managers, 1);
    EXPECT_GE(points, 1);
}
