/*
 * Tests buying, using and reloading tank models through the shop screens. On top of the pet
 * fixture it builds the screen controller and two tanks, then presses the buttons of the item that
 * shows a given record and compares the tanks' capacity and frame mesh with what is expected.
 * Choosing a model fires a static event that screen items subscribe to, so their handlers must go
 * when the screen goes; the last test counts them.
 */
#include "engine/render/MeshRenderer.h"
#include "src/aquarium/AquariumModel.h"
#include "src/aquarium/FishTank.h"
#include "src/data/DataIdentifier.h"
#include "src/data/ListModelData.h"
#include "src/data/MarinerData.h"
#include "src/data/TankModelData.h"
#include "src/transport/ModelGUI.h"
#include "src/transport/ModelItem.h"
#include "src/transport/ShopGUI.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"
#include "tests/game/transport/PetFixture.h"

#include <vector>

namespace {

/// The pet fixture's diver and tables, the screen controller, and two display tanks of
/// different kinds showing the tank model in use.
class ModelShopFixture : public PetFixture {
protected:
    ModelShopFixture() { BuildShop(); }

    void BuildShop() {
        gui = (*w)->CreateObject("GUIController")->AddComponent<GUIController>();
        // After a restart these point into the destroyed world.
        tanks.clear();
        for (const char* kind : {"clownfish", "blue_tang"}) {
            engine::GameObject* g = (*w)->CreateObject(std::string("Tank ") + kind);
            g->SetActive(false);
            g->AddComponent<DataIdentifier>()->UniqueID = std::string("tank") + kind;
            (*w)->CreateObject("Model", g)->AddComponent<AquariumModel>();
            auto* tank = g->AddComponent<FishTank>();
            tank->SetData(Creature(kind));
            tank->defaultUnlocked = true;
            tank->upLevel = false;
            g->SetActive(true);
            tanks.push_back(tank);
        }
        w->Step(2);
    }
    void Restart() {
        Reload();
        BuildShop();
    }

    /// The screen's item of a record, after opening the screen on the tab of its list.
    ModelItem* ItemOf(const char* screen, int tab, const std::string& id) {
        // A frame passes between opening the tab and searching its list. Null comes back when the
        // screen is no ModelGUI, has no list, or shows no such record.
        gui->ShowGUI(screen, {tab});
        w->Step();
        auto* group = dynamic_cast<ModelGUI*>(gui->GetGUI(screen));
        if (!group || !group->listModel) return nullptr;
        for (const auto& item : group->listModel->UsingItems())
            if (item && item->HoldingData && item->HoldingData->ID == id) return item.Get();
        return nullptr;
    }
    /// The frame each tank shows.
    std::vector<std::string> Shown() {
        // Gives one entry for each tank, in order; a tank with no model, frame or renderer gets a
        // placeholder, so the gap shows in the comparison instead of crashing the test.
        std::vector<std::string> out;
        for (FishTank* t : tanks) {
            auto* m = t->gameObject().GetComponentInChildren<AquariumModel>();
            engine::GameObject* model = m ? m->CurrentModel() : nullptr;
            const engine::GameObject* frame = model ? model->FindChild("Normal/Frame") : nullptr;
            const auto* r = frame ? frame->GetComponent<engine::MeshRenderer>() : nullptr;
            out.push_back(r ? r->mesh.shape : "<none>");
        }
        return out;
    }
    using PetFixture::Shown;
    std::shared_ptr<TankModelData> Tank(const std::string& id) {
        return std::dynamic_pointer_cast<TankModelData>(data->AllTankModelDatas()->GetData(id));
    }

    GUIController* gui = nullptr;
    std::vector<FishTank*> tanks;
};

using ModelShop = ModelShopFixture;

TEST_F(ModelShop, BuyingATankModelChangesEveryTankAndSurvivesARestart) {
    const auto reef = Tank("tank_reef");
    ASSERT_TRUE(reef);
    for (FishTank* t : tanks)
        EXPECT_EQ(t->Capacity(), Tank("tank_basic")->Capacity);
    ModelItem* item = ItemOf(GuiName::Model, 0, "tank_reef");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Shown(item->buyButton));
    EXPECT_FALSE(Shown(item->useButton));

    const int price = reef->BuyRequirement.Quantity;
    // One short of the price first, then one more below, so the second press pays exactly the
    // price.
    Give("starfish", price - 1);
    item->buyButton->onClick();
    EXPECT_FALSE(reef->IsOwned()) << "refused when short";
    EXPECT_EQ(Held("starfish"), price - 1);

    Give("starfish", 1);
    item->buyButton->onClick();
    w->Step();
    EXPECT_TRUE(reef->IsOwned());
    EXPECT_TRUE(reef->IsUsing());
    EXPECT_TRUE(item->usingGroup->ActiveSelf());
    EXPECT_FALSE(Shown(item->buyButton));
    for (FishTank* t : tanks)
        EXPECT_EQ(t->Capacity(), reef->Capacity);
    EXPECT_EQ(Shown(), std::vector<std::string>(2, "Tank Frame Reef"));

    // Ends the old world, so item and the old tanks may not be used after this. reef stays
    // readable because the shared pointer keeps its record alive.
    Restart();
    for (FishTank* t : tanks)
        EXPECT_EQ(t->Capacity(), reef->Capacity);
    EXPECT_EQ(Shown(), std::vector<std::string>(2, "Tank Frame Reef"));
    ModelItem* again = ItemOf(GuiName::Model, 0, "tank_reef");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->usingGroup->ActiveSelf());

    // Back to the basic tank: the tanks hold what it holds; buying nothing again.
    ModelItem* basic = ItemOf(GuiName::Model, 0, "tank_basic");
    ASSERT_NE(basic, nullptr);
    basic->useButton->onClick();
    w->Step();
    for (FishTank* t : tanks)
        EXPECT_EQ(t->Capacity(), Tank("tank_basic")->Capacity);
    // The reef model is still owned but no longer in use, so its item offers the use button again.
    EXPECT_TRUE(again->useButton->gameObject().ActiveSelf());
}

TEST_F(ModelShop, TheEquipmentShopRemembersItWasOpenedAndShowsHatsThenBags) {
    // Has to be read before ItemOf, which opens the shop and so sets it.
    EXPECT_FALSE(ShopGUI::IsShowed());
    ASSERT_NE(ItemOf(GuiName::Shop, 0, "hat_cap"), nullptr);
    EXPECT_TRUE(ShopGUI::IsShowed());
    ASSERT_NE(ItemOf(GuiName::Shop, 1, "bag_basket"), nullptr);
}

TEST_F(ModelShop, ItemsDestroyedWhileTheScreenEventFiresLeaveNoHandler) {
    // Baselines, taken before the destroyer and the screen's items subscribe.
    const std::size_t using_ = ListModelData::OnChangeUsingModel.HandlerCount();
    const std::size_t owned = LockedFeatureData::OnChangeOwnedState.HandlerCount();
    bool destroy = false;
    // Subscribed before the screen's items, so it runs first and takes the whole screen away.
    engine::Subscription destroyer =
        ListModelData::OnChangeUsingModel.Subscribe([&](ListModelData&, const std::string&) {
            if (!destroy) return;
            // Cleared first, so a nested or later event does not destroy twice.
            destroy = false;
            if (BaseGUI* screen = gui->GetGUI(GuiName::Model)) (*w)->DestroyImmediate(&screen->gameObject());
        });
    ModelItem* basic = ItemOf(GuiName::Model, 0, "tank_basic");
    ASSERT_NE(basic, nullptr);
    // More than the destroyer alone: the screen's items are subscribed too, so there is something
    // to lose.
    EXPECT_GT(ListModelData::OnChangeUsingModel.HandlerCount(), using_ + 1);

    destroy = true;
    // Fires the event while the items are on its handler list. The count falls to using_ + 1, the
    // destroyer alone, only if the items gave up their handlers in the middle of the event.
    Tank("tank_basic")->Use();
    EXPECT_EQ(ListModelData::OnChangeUsingModel.HandlerCount(), using_ + 1);
    EXPECT_EQ(LockedFeatureData::OnChangeOwnedState.HandlerCount(), owned);
    destroyer.Reset();
    // Fires once more with the screen gone; a handler left behind would run for a destroyed item.
    Tank("tank_basic")->Use();
    EXPECT_EQ(ListModelData::OnChangeUsingModel.HandlerCount(), using_);
}

} // namespace
