/*
 * Checks that the look chosen in a shop list appears on the diver, comes back after a restart, and
 * gives way to the default when it is not owned or does not exist. One fixture serves three lists
 * through a test parameter: it loads the data, builds a diver, points a ModelWearer at the list,
 * and the tests then change records and read back what is worn. The fixture's raw pointers belong
 * to its current world, so a restart replaces world and pointers together. The last test loads a
 * whole map from a prepared save instead and reads the meshes off the scene.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "src/art/DiverArt.h"
#include "src/data/DataManager.h"
#include "src/data/ListModelData.h"
#include "src/transport/ModelWearer.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

/// What a copy shows: its mesh, "<bare>" for a look with nothing to draw, "<none>" for no copy.
std::string Shape(const engine::GameObject* worn) {
    if (!worn) return "<none>";
    const auto* r = worn->GetComponent<engine::MeshRenderer>();
    return r ? r->mesh.shape : "<bare>";
}

/// One shop list and how it is worn: where, the default's look and a bought look.
struct WearCase {
    const char* name;
    // A pointer to the DataManager getter, so the same test bodies run against whichever list the
    // case names.
    ListModelData* (DataManager::*list)() const;
    // Path below the diver; an empty string means the diver itself is the slot.
    const char* slot;
    bool hideSlotMesh;
    const char* defaultShape;
    const char* chosen;
    const char* chosenShape;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WearCase& c, std::ostream* os) {
    *os << c.name;
}

// The hat's default look has no mesh, so "<bare>" is its expected shape: a copy is still worn, it
// just draws nothing.
const WearCase kCases[] = {
    {"hat", &DataManager::AllHatDatas, "Body/Head", false, "<bare>", "hat_pirate", "Hat Pirate"},
    {"bag", &DataManager::AllBagDatas, "Body/Bag", true, "Diver Bag", "bag_barrel", "Bag Barrel"},
    {"statue", &DataManager::AllStatueModelDatas, "", false, "Statue Anchor", "statue_whale", "Statue Whale"},
};

/// The shipped tables and a diver built by its art wearing one list's look; `Restart` builds it
/// all again on the same save.
class WearFixture : public ::testing::TestWithParam<WearCase> {
protected:
    static void SetUpTestSuite() { game::test::UseShippedContent(); }

    WearFixture() { Build(); }

    void Build() {
        data = (*w)->CreateObject("DataManager")->AddComponent<DataManager>();
        // Loading takes some frames; the cap of 60 keeps a load that never ends from hanging the
        // test.
        for (int i = 0; i < 60 && !data->IsLoadedDatas(); ++i)
            w->Step();
        diver = (*w)->CreateObject("Diver");
        diver->AddComponent<game::DiverArt>();
        engine::GameObject* g = (*w)->CreateObject("Wear");
        // The object stays inactive until the wearer's list, diver and slot are set, so it is
        // switched on fully configured.
        g->SetActive(false);
        wearer = g->AddComponent<ModelWearer>();
        // Shares ownership with the list's existing owner; a new shared_ptr made from the raw
        // pointer would delete the list twice.
        wearer->modelData.asset = List()->shared_from_this();
        wearer->wearers.emplace_back(diver);
        wearer->slot = GetParam().slot;
        wearer->hideSlotMesh = GetParam().hideSlotMesh;
        g->SetActive(true);
        w->Step();
    }
    void Restart() {
        // The save is copied out before the world that holds it is destroyed. From `reset` until
        // `Build` returns, `data`, `diver` and `wearer` point into the dead world.
        const engine::PrefEntries saved = w->prefs().Snapshot();
        w.reset();
        w = std::make_unique<engine::test::TestWorld>();
        w->prefs().SetMany(saved);
        Build();
    }

    // The outer parentheses are needed: a call binds tighter than `->*`.
    ListModelData* List() const { return (data->*GetParam().list)(); }
    std::shared_ptr<ModelData> Record(const std::string& id) const { return List()->GetData(id); }
    engine::GameObject* Slot() const { return GetParam().slot[0] ? diver->FindChild(GetParam().slot) : diver; }
    std::string Shown() const { return Shape(wearer->Worn(0)); }
    /// Whether the slot's own mesh (the diver's built-in bag) still draws.
    bool SlotDraws() const {
        const auto* r = Slot()->GetComponent<engine::MeshRenderer>();
        return r && r->Enabled();
    }

    std::unique_ptr<engine::test::TestWorld> w = std::make_unique<engine::test::TestWorld>();
    DataManager* data = nullptr;
    engine::GameObject* diver = nullptr;
    ModelWearer* wearer = nullptr;
};

using Wear = WearFixture;

TEST_P(Wear, ChoosingALookShowsItAtOnceAndItSurvivesARestart) {
    const WearCase& c = GetParam();
    EXPECT_EQ(Shown(), c.defaultShape);
    ASSERT_NE(wearer->Worn(0), nullptr);
    EXPECT_EQ(wearer->Worn(0)->Parent(), Slot()) << "worn in its place";
    if (c.hideSlotMesh) {
        EXPECT_FALSE(SlotDraws()) << "the built-in bag gives way to the worn one";
    }

    Record(c.chosen)->Own();
    Record(c.chosen)->Use();
    EXPECT_EQ(Shown(), c.chosenShape) << "swapped on the choice, not on the next frame";
    w->Step();
    // Counts children showing either the old or the new look, so 1 means the old copy has gone.
    // The diver's built-in bag is the slot's own mesh, not a child, and stays out of the count.
    int copies = 0;
    for (const auto& child : Slot()->Children())
        copies += Shape(child.get()) == c.chosenShape || Shape(child.get()) == c.defaultShape;
    EXPECT_EQ(copies, 1) << "the previous look is taken off";

    Restart();
    EXPECT_EQ(Shown(), c.chosenShape);

    Record(List()->defaultModel)->Use();
    EXPECT_EQ(Shown(), c.defaultShape) << "back to the default when it is chosen again";
}

TEST_P(Wear, AChoiceThatIsNotOwnedShowsTheDefaultUntilBought) {
    const WearCase& c = GetParam();
    // A save naming a look that was never bought (an old or edited save).
    w->prefs().SetString(List()->UsingKey(), c.chosen);
    Restart();
    ASSERT_FALSE(Record(c.chosen)->IsOwned());
    EXPECT_EQ(Shown(), c.defaultShape);

    Record(c.chosen)->Own();
    EXPECT_EQ(Shown(), c.chosenShape) << "buying the chosen look puts it on";

    // An ID that names no look at all.
    w->prefs().SetString(List()->UsingKey(), "no_such_look");
    Restart();
    EXPECT_EQ(Shown(), c.defaultShape);
}

TEST_P(Wear, AnotherListsChoiceChangesNothing) {
    const WearCase& c = GetParam();
    engine::GameObject* before = wearer->Worn(0);
    for (ListModelData* other :
         {data->AllHatDatas(), data->AllBagDatas(), data->AllStatueModelDatas(), data->AllTankModelDatas()}) {
        // The tank list belongs to none of the cases, so it is never skipped here.
        if (other == List()) continue;
        for (const auto& look : other->Datas) {
            // Owned first, then chosen: a look that is not owned would show the default anyway and
            // prove nothing.
            look->SetIsOwned(true);
            look->Use();
        }
    }
    // Compares the object, not its shape: a copy taken off and rebuilt with the same look would
    // pass the shape check but fail this one.
    EXPECT_EQ(wearer->Worn(0), before) << "the same copy stays on";
    EXPECT_EQ(Shown(), c.defaultShape);
}

// The case name becomes the last part of the test name, as in
// Lists/Wear.AnotherListsChoiceChangesNothing/hat, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lists, Wear, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WearCase>& info) { return info.param.name; });

/// The first map as shipped, after a restart with the crown, the basket and the dolphin
/// bought and chosen.
TEST(WearInTheMap, TheDiverAndHisSkipperWearTheChoiceAndTheWorkersDoNot) {
    game::test::UseShippedContent();
    engine::test::TestWorld w;
    engine::Screen::SetSize({1280, 720});
    engine::InstallSceneLoader();
    const std::pair<const char*, const char*> chosen[] = {
        {"hats", "hat_crown"}, {"bags", "bag_basket"}, {"statues", "statue_dolphin"}};
    for (auto [list, id] : chosen) {
        // The list name or look ID is appended to the key, giving USING_TANK_MODEL_IDhats and
        // FEATURE_OWNEDhat_crown. Both are in place before the scene loads.
        w.prefs().SetString(std::string("USING_TANK_MODEL_ID") + list, id);
        w.prefs().SetInt(std::string("FEATURE_OWNED") + id, 1);
    }
    std::string error;
    ASSERT_TRUE(w->Scenes().LoadScene("Map 0", &error)) << error;
    w->CreateObject("DataManager")->AddComponent<DataManager>();
    w.Step(3);

    // Joins the meshes of the direct children with commas. A missing path returns a marker, so it
    // cannot pass for a slot that exists but wears nothing, which gives "".
    auto worn = [&](const char* path) {
        const engine::GameObject* at = w->Find(path);
        if (!at) return std::string("<no ") + path + ">";
        std::string shapes;
        for (const auto& child : at->Children())
            if (const auto* r = child->GetComponent<engine::MeshRenderer>())
                shapes += (shapes.empty() ? "" : ",") + r->mesh.shape;
        return shapes;
    };
    EXPECT_EQ(worn("Island/Player/Model/Body/Head"), "Hat Crown");
    EXPECT_EQ(worn("Boat Dock/Ship/Graphic/Hull/Skipper/Body/Head"), "Hat Crown");
    EXPECT_EQ(worn("Workers/Worker 1/Model/Body/Head"), "");
    EXPECT_EQ(worn("Statue Spot"), "Statue Dolphin");
    const std::string bag = worn("Island/Player/Model/Body/Bag");
    // A substring search, since the slot may have other mesh children besides the worn bag.
    EXPECT_NE(bag.find("Bag Basket"), std::string::npos) << bag;
    const engine::GameObject* ownBag = w->Find("Island/Player/Model/Body/Bag");
    ASSERT_NE(ownBag, nullptr);
    EXPECT_FALSE(ownBag->GetComponent<engine::MeshRenderer>()->Enabled()) << "one bag on his back, not two";
    const std::string workerBag = worn("Workers/Worker 1/Model/Body/Bag");
    EXPECT_EQ(workerBag.find("Bag Basket"), std::string::npos) << workerBag;
}

} // namespace
