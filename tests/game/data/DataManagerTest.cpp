/*
 * Checks the player's saved numbers and the loading of the content tables through a DataManager in
 * a small test world. The fixture turns the money events into strings in one shared list, so a
 * test can compare which events fired and in what order. Tests either call the manager or write
 * raw preference keys, then read back through the getters, which lets them feed in stored values
 * the manager itself would not have written. The two loading tests point the shared asset store at
 * a content directory and step the world until the tables are in.
 */
#include "src/data/DataManager.h"
#include "app/TypeCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The starting balance of 50 comes from the configs asset handed to the manager, not from a stored
// preference. The subscription handles are kept in a member because the lambdas write to events
// through this; being declared after world, they are destroyed before it.
struct DataManagerTest : ::testing::Test {
    DataManagerTest() {
        game::RegisterAllTypes();
        configs = std::make_shared<DataConfigs>();
        configs->DefaultCoin = 50;
        manager = world->CreateObject("DataManager")->AddComponent<DataManager>();
        manager->configs.asset = configs;
        subs.push_back(DataManager::OnCoinChange.Subscribe([this] { events.push_back("coin"); }));
        subs.push_back(DataManager::OnUsedCoinNumChange.Subscribe([this] { events.push_back("used"); }));
        subs.push_back(
            DataManager::OnUseMoney.Subscribe([this](int m) { events.push_back("use " + std::to_string(m)); }));
        subs.push_back(
            DataManager::OnEarnedMoney.Subscribe([this](int m) { events.push_back("earn " + std::to_string(m)); }));
        subs.push_back(DataManager::OnWarningMoneyEvent.Subscribe([this] { events.push_back("warning"); }));
    }
    // The asset store is one shared instance and a test may leave it pointing at a temporary
    // directory that no longer exists, so the root is put back here, which also happens when an
    // ASSERT ends the test early.
    ~DataManagerTest() override { engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR); }

    engine::test::TestWorld world;
    std::shared_ptr<DataConfigs> configs;
    DataManager* manager;
    std::vector<engine::Subscription> subs;
    std::vector<std::string> events;
};

} // namespace

TEST_F(DataManagerTest, FreshInstallReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(manager->Coin(), 50);
    EXPECT_EQ(DataManager::Level(), 0);
    EXPECT_EQ(DataManager::TankCapacity(), 5);
    EXPECT_EQ(DataManager::CoinEarned(), 0);
    EXPECT_EQ(DataManager::CoinUsed(), 0);
    EXPECT_TRUE(DataManager::ShowJoystick());
    EXPECT_TRUE(DataManager::IsOnSound());
    EXPECT_TRUE(DataManager::IsOnMusic());
    EXPECT_TRUE(DataManager::CanVibrate());
    // Reading a default must not store it. Otherwise a later change of DefaultCoin, for instance,
    // would not reach a player who had merely opened the game.
    EXPECT_TRUE(world.prefs().Snapshot().empty());
}

// A spend goes through when the balance is above zero and covers the price, so 30 of 30 passes and
// 31 of 30 is refused. A price of 0 still needs at least one coin. Success raises used, coin and
// use in that order; refusal raises the warning alone.
TEST_F(DataManagerTest, UseCoinBoundaries) {
    struct Case {
        const char* what;
        int coin, spend;
        bool ok;
        int coinAfter;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"zero with coins", 1, 0, true, 1, {"used", "coin", "use 0"}},
        {"zero without coins", 0, 0, false, 0, {"warning"}},
        {"exactly all", 30, 30, true, 0, {"used", "coin", "use 30"}},
        {"one too many", 30, 31, false, 30, {"warning"}},
        {"negative balance reads as none", -5, 0, false, 0, {"warning"}},
    };
    for (const Case& c : cases) {
        // Clearing the store drops the MAP_COIN_USED total of the case before, and the event list
        // is emptied last, so both start from nothing.
        world.prefs().DeleteAll();
        world.prefs().SetInt("COIN", c.coin);
        events.clear();
        EXPECT_EQ(manager->UseCoin(c.spend), c.ok) << c.what;
        EXPECT_EQ(manager->Coin(), c.coinAfter) << c.what;
        EXPECT_EQ(DataManager::CoinUsed(), c.ok ? c.spend : 0) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
        // CoinUsed() gives 0 for a missing key as well as for a stored 0, so the key itself is
        // checked to prove that a refused spend writes nothing.
        if (!c.ok) {
            EXPECT_FALSE(world.prefs().HasKey("MAP_COIN_USED")) << c.what;
        }
    }
}

// The default balance counts towards Coin() but not towards the earned total: 50 + 7 + 3 gives 60,
// while CoinEarned() is 10.
TEST_F(DataManagerTest, EarnMoneyCountsTheTotalThenRaisesCoinChangeBeforeEarned) {
    manager->EarnMoney(7);
    manager->EarnMoney(3);
    EXPECT_EQ(manager->Coin(), 60);
    EXPECT_EQ(DataManager::CoinEarned(), 10);
    EXPECT_EQ(events, (std::vector<std::string>{"coin", "earn 7", "coin", "earn 3"}));
}

TEST_F(DataManagerTest, LevelUpIsSavedBeforeListenersHearIt) {
    // Starting at -1 separates a listener that did not run (-1) from one that ran before the new
    // level was saved (0).
    int seen = -1;
    auto sub = DataManager::OnLevelUp.Subscribe([&] { seen = DataManager::Level(); });
    manager->Uplevel();
    EXPECT_EQ(seen, 1);
}

TEST_F(DataManagerTest, SwitchStoredAsAnythingButOneReadsOff) {
    // Both stored values read as off, including the non-zero 2, so the getter compares with 1
    // instead of testing for non-zero. Writing through the setter brings the key back to 1.
    world.prefs().SetInt("IS_ON_SOUND", 2);
    world.prefs().SetInt("IS_ON_VIBRATE", 0);
    EXPECT_FALSE(DataManager::IsOnSound());
    EXPECT_FALSE(DataManager::CanVibrate());
    DataManager::SetIsOnSound(true);
    EXPECT_EQ(world.prefs().GetInt("IS_ON_SOUND"), 1);
}

TEST_F(DataManagerTest, TankCapacityWriteAnnouncesTheNewCapacity) {
    int got = 0;
    auto sub = DataManager::OnChangeTankCapacity.Subscribe([&](int c) { got = c; });
    DataManager::SetTankCapacity(12);
    EXPECT_EQ(got, 12);
    EXPECT_EQ(DataManager::TankCapacity(), 12);
}

TEST_F(DataManagerTest, LoadsTheEightShippedTablesOneAfterAnotherThenSetsTheFlag) {
    engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
    // Stops at the first frame with the pet table in, so the checks below see loading half done.
    // The limit of ten frames lets a failed load end in the ASSERT instead of looping for good.
    for (int i = 0; i < 10 && !manager->AllPetDatas(); ++i)
        world.Step(1);
    ASSERT_NE(manager->AllPetDatas(), nullptr);
    EXPECT_FALSE(manager->IsLoadedDatas());
    EXPECT_EQ(manager->AllMarinerDatas(), nullptr) << "one load at a time";
    world.Step(30);
    ASSERT_TRUE(manager->IsLoadedDatas());
    EXPECT_NE(manager->AllMarinerDatas()->GetData("clownfish"), nullptr);
    EXPECT_NE(manager->UpgradeDatas()->GetData("move_speed"), nullptr);
    // UsingModel() can be null when a list has no usable default, hence the ASSERT before the
    // record is used.
    for (ListModelData* list : {manager->AllTankModelDatas(), manager->AllStatueModelDatas(), manager->AllBagDatas(),
                                manager->AllHatDatas()}) {
        ASSERT_NE(list->UsingModel(), nullptr) << list->ID;
        EXPECT_TRUE(list->UsingModel()->IsUsing()) << list->ID << ": records know their list";
        EXPECT_TRUE(list->UsingModel()->IsOwned()) << list->ID << ": the default model is owned from the start";
    }
}

TEST_F(DataManagerTest, MissingOrMistypedTableLoadsEmptyAndLoudButLoadingFinishes) {
    test_support::TempDir tmp("aq-data");
    const fs::path dir = tmp.Path();
    fs::copy(fs::path(AQUARIUM_CONTENT_DIR) / "Datas", dir / "Datas", fs::copy_options::recursive);
    fs::copy(fs::path(AQUARIUM_CONTENT_DIR) / "templates", dir / "templates", fs::copy_options::recursive);
    // Two kinds of damage, made in the copy: the pet table is gone, and the vehicle file holds the
    // bag table, which parses but has the wrong type. Both must end as an empty table object, not
    // a null pointer, so callers can still query them.
    fs::remove(dir / "Datas" / "AllPets.json");
    fs::copy_file(dir / "Datas" / "AllBags.json", dir / "Datas" / "AllVehicles.json",
                  fs::copy_options::overwrite_existing);
    engine::AssetStore::Instance().SetRoot(dir);
    // Capturing starts before the world steps, because the messages are logged while the tables
    // load.
    engine::LogCapture log;
    world.Step(40);
    ASSERT_TRUE(manager->IsLoadedDatas());
    ASSERT_NE(manager->AllPetDatas(), nullptr);
    EXPECT_EQ(manager->AllPetDatas()->UsingPet(), nullptr);
    ASSERT_NE(manager->AllVehicleDatas(), nullptr);
    EXPECT_EQ(manager->AllVehicleDatas()->GetDefaultVehicle(VehicleType::Ground), nullptr);
    EXPECT_TRUE(log.Contains("Datas/AllPets"));
    EXPECT_TRUE(log.Contains("Datas/AllVehicles"));
    EXPECT_NE(manager->AllMarinerDatas()->GetData("clownfish"), nullptr);
}

TEST_F(DataManagerTest, DamagedSavedNumbersAreReadWithinRangeAndMoneyNeverWraps) {
    // The stored -40 reads as 0 and not as the default 50: the default stands in for a missing
    // key, not for a bad value.
    world.prefs().SetInt("COIN", -40);
    world.prefs().SetInt("LEVEL", 2147483647);
    world.prefs().SetInt("TANK_CAPACITY", -3);
    EXPECT_EQ(manager->Coin(), 0);
    EXPECT_EQ(DataManager::Level(), DataManager::kMaxLevel);
    EXPECT_EQ(DataManager::TankCapacity(), 1);
    // Five below the cap, adding 2147483647 would overflow a plain int sum, so the addition has to
    // be limited before or while it is made. The balance stops exactly at kMaxMoney.
    world.prefs().SetInt("COIN", DataManager::kMaxMoney - 5);
    manager->EarnMoney(2147483647);
    EXPECT_EQ(manager->Coin(), DataManager::kMaxMoney);
    EXPECT_FALSE(manager->UseCoin(-100)) << "a negative price is refused, not paid out";
    EXPECT_EQ(manager->Coin(), DataManager::kMaxMoney);
}
