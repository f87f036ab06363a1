/*
 * Exercises the data records and their lists against an in-memory preference store: which model,
 * vehicle or pet is in use, what is owned or unlocked, and upgrade levels. Records keep their
 * state in preferences under a key ending in an ID, so tests can plant a saved value in the store
 * or read one back after a call. Lists resolve a saved ID to a record and fall back to a default,
 * or to null for pets, when it does not fit. The last two tests leave the fixture aside and check
 * ID generation and the validation of the content files.
 */
#include "app/TypeCatalog.h"
#include "engine/assets/ContentValidator.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "src/data/DataIdentifier.h"
#include "src/data/DataManager.h"
#include "src/data/TankModelData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct RecordsTest : ::testing::Test {
    // The store must be declared before the guard that installs it: members are destroyed in
    // reverse order, so the guard goes first and does not outlive the store it refers to.
    engine::MemoryPreferenceStore store;
    engine::ScopedPreferenceStore installed{store};

    // Builds a list whose first ID is the default model, so modelIds must not be empty.
    // BindRecords comes last, once Datas is filled, because Use() and IsUsing() are called on a
    // record without naming its list.
    static std::shared_ptr<ListModelData> List(const std::string& id, std::vector<std::string> modelIds) {
        auto list = std::make_shared<ListModelData>();
        list->ID = id;
        for (auto& m : modelIds) {
            auto d = std::make_shared<TankModelData>();
            d->ID = m;
            list->Datas.push_back(d);
        }
        list->defaultModel = modelIds.front();
        list->BindRecords();
        return list;
    }
};

} // namespace

TEST_F(RecordsTest, ModelListsWithDifferentIdsKeepTheirOwnChoice) {
    auto tanks = List("tanks", {"basic", "reef"});
    auto hats = List("hats", {"none", "cap"});
    EXPECT_EQ(tanks->UsingModel()->ID, "basic");
    std::string previous;
    auto sub = ListModelData::OnChangeUsingModel.Subscribe([&](ListModelData&, const std::string& p) { previous = p; });
    // Ownership comes first, since a choice that is not owned reads as the default and the switch
    // to reef would not show.
    tanks->GetData("reef")->SetIsOwned(true);
    tanks->GetData("reef")->Use();
    EXPECT_EQ(previous, "basic");
    EXPECT_EQ(tanks->UsingModel()->ID, "reef");
    EXPECT_EQ(hats->UsingModel()->ID, "none");
    // The list's ID ends the key, which is what keeps a choice among the tanks from changing the
    // hats.
    EXPECT_EQ(store.GetString("USING_TANK_MODEL_IDtanks"), "reef");
    EXPECT_TRUE(tanks->GetData("reef")->IsUsing());
    EXPECT_FALSE(tanks->GetData("basic")->IsUsing());
}

// A saved ID may name a record that has since left the table, so the lookup can fail and the list
// must still give a usable model.
TEST_F(RecordsTest, SavedChoiceNamingNoRecordFallsBackToTheDefault) {
    auto tanks = List("tanks", {"basic", "reef"});
    store.SetString("USING_TANK_MODEL_IDtanks", "retired");
    EXPECT_EQ(tanks->UsingModel()->ID, "basic");
}

TEST_F(RecordsTest, SavedChoiceNeverBoughtGivesTheDefaultUntilItIs) {
    auto tanks = List("tanks", {"basic", "reef"});
    store.SetString("USING_TANK_MODEL_IDtanks", "reef"); // an edited save
    // Falling back leaves the saved choice alone: once reef is owned, the same stored ID takes
    // effect without being chosen again.
    EXPECT_EQ(tanks->UsingModel()->ID, "basic");
    tanks->GetData("reef")->SetIsOwned(true);
    EXPECT_EQ(tanks->UsingModel()->ID, "reef");
}

// The first Own() sets the capacity to 8 and the test then raises it to 12. The second Own() must
// do nothing, or it would throw that growth away by going back to 8. Two changes are counted: the
// first Own() and the test's own write.
TEST_F(RecordsTest, OwningATankModelSetsCapacityOnlyTheFirstTime) {
    auto list = List("tanks", {"basic", "reef"});
    auto reef = std::static_pointer_cast<TankModelData>(list->GetData("reef"));
    reef->Capacity = 8;
    int changes = 0;
    auto sub = DataManager::OnChangeTankCapacity.Subscribe([&](int) { ++changes; });
    reef->Own();
    EXPECT_EQ(DataManager::TankCapacity(), 8);
    DataManager::SetTankCapacity(12);
    reef->Own();
    EXPECT_EQ(DataManager::TankCapacity(), 12);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(store.GetInt("FEATURE_OWNEDreef"), 1);
}

// Owning a passes ownership on to b, and b points back to a, so Own() has to stop at a record
// already owned or the calls would not end. The unlock link reaches c without making it owned.
TEST_F(RecordsTest, OwnUnlocksNextUnlockAndOwnsNextOwnEvenInALoop) {
    auto a = std::make_shared<LockedFeatureData>(), b = std::make_shared<LockedFeatureData>(),
         c = std::make_shared<LockedFeatureData>();
    a->ID = "a", b->ID = "b", c->ID = "c";
    a->NextFeatureUnlock.push_back({"", c});
    a->NextFeatureOwn.push_back({"", b});
    b->NextFeatureOwn.push_back({"", a}); // authored loop
    a->Own();
    EXPECT_TRUE(a->IsOwned());
    EXPECT_TRUE(b->IsOwned());
    EXPECT_TRUE(b->IsUnlocked());
    EXPECT_TRUE(c->IsUnlocked());
    EXPECT_FALSE(c->IsOwned());
    b->NextFeatureOwn.clear(); // the loop holds a and b alive otherwise
}

// The level indexes the cost table: level 0 costs 100, level 1 costs 160. After the second upgrade
// the level equals the table's size of 2, so there is no next entry and HasNextLevel() must be
// checked before asking for a cost.
TEST_F(RecordsTest, UpgradeRaisesTheLevelAndResetsTheAdCount) {
    UpgradeData up;
    up.ID = "move_speed";
    up.UpgradeLevelDatas = {{100, 1}, {160, 1}};
    up.SetWatchCount(1);
    int raised = 0;
    auto sub = UpgradeData::OnUpgrade.Subscribe([&](UpgradeData& u) { raised = u.Level(); });
    EXPECT_EQ(up.CurrentUpgradeLevel().Cost, 100);
    up.Upgrade();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(store.GetInt("UPGRADE_LEVELmove_speed"), 1);
    EXPECT_EQ(up.WatchCount(), 0);
    EXPECT_EQ(up.CurrentUpgradeLevel().Cost, 160);
    up.Upgrade();
    EXPECT_FALSE(up.HasNextLevel());
}

TEST_F(RecordsTest, DefaultVehiclesAndPetsOfAFreshInstall) {
    ListVehicleData vehicles;
    for (const char* id : {"scooter", "jetski", "buggy"}) {
        auto v = std::make_shared<VehicleData>();
        v->ID = id;
        vehicles.Datas.push_back(v);
    }
    // The first entry is the ground default and the second the water default. Choosing buggy for
    // the ground is stored under a key of its own, so the water choice stays jetski.
    vehicles.defaultVehicle = {"scooter", "jetski"};
    EXPECT_EQ(vehicles.GetDefaultVehicle(VehicleType::Ground)->ID, "scooter");
    EXPECT_EQ(vehicles.GetDefaultVehicle(VehicleType::Water)->ID, "jetski");
    vehicles.SetDefaultVehicleID(VehicleType::Ground, *vehicles.Datas[2]);
    EXPECT_EQ(store.GetString("DEFAULT_GROUND_VEHICLE_ID_KEY_Ground"), "buggy");
    EXPECT_EQ(vehicles.GetDefaultVehicle(VehicleType::Water)->ID, "jetski");

    // Pets have no default, unlike vehicles and models. Callers must expect null both when nothing
    // is saved and when the saved ID matches no pet.
    ListPetData pets;
    pets.Pets.push_back(std::make_shared<PetData>());
    pets.Pets[0]->ID = "turtle";
    EXPECT_EQ(pets.UsingPet(), nullptr);
    store.SetString("USING_PET_ID", "retired");
    EXPECT_EQ(pets.UsingPet(), nullptr);
}

// The bound is inclusive: with a lock level of 2, a player at level 1 is refused and one at level
// 2 may catch it.
TEST_F(RecordsTest, CreatureIsCatchableFromItsLockLevel) {
    MarinerData fish;
    fish.LockLevel = 2;
    store.SetInt("LEVEL", 1);
    EXPECT_FALSE(fish.CanCatch());
    store.SetInt("LEVEL", 2);
    EXPECT_TRUE(fish.CanCatch());
}

TEST(DataIdentifierTest, NewIdsAre32LowerCaseHexDigitsAndDiffer) {
    std::string a = DataIdentifier::NewID(), b = DataIdentifier::NewID();
    // regex_match tests the whole string, so a longer ID fails as well as a shorter one.
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{32}"))) << a;
    EXPECT_NE(a, b);
}

TEST(DataContentTest, ValidatorRejectsAMissingOrMistypedTable) {
    game::RegisterAllTypes();
    test_support::TempDir tmp("aq-tables");
    const fs::path dir = tmp.Path();
    fs::copy(fs::path(AQUARIUM_CONTENT_DIR) / "Datas", dir / "Datas", fs::copy_options::recursive);
    fs::copy(fs::path(AQUARIUM_CONTENT_DIR) / "templates", dir / "templates", fs::copy_options::recursive);
    fs::remove(dir / "Datas" / "AllPets.json");
    // The temporary stream is closed at the end of this statement, so the contents are on file
    // before the validator reads them. They are valid JSON of the wrong table type.
    std::ofstream(dir / "Datas" / "AllVehicles.json") << R"({"$type": "ListPetData", "Pets": []})";
    auto errors = engine::ContentValidator(dir).Run();
    // Both problems must come out of one run, so the validator may not stop at the first. Joining
    // the errors makes the search independent of their order and shows them together on failure.
    std::string all;
    for (auto& e : errors)
        all += e + "\n";
    EXPECT_NE(all.find("AllPets.json: required file is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("AllVehicles.json: data table must be a ListVehicleData"), std::string::npos) << all;
}
