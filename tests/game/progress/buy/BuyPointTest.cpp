/*
 * Checks a point that sells a feature for creatures in one payment, unlike the zone that is paid
 * in steps. The player's arrival brings up the panel, its button tries the purchase, and success
 * unlocks the feature and hides the point. A reload then shows that the saved purchase keeps the
 * point away.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/progress/buy/BuyFP.h"
#include "src/progress/buy/BuyFeaturePoint.h"
#include "tests/game/progress/buy/BuyZoneFixture.h"

namespace {

using BuyPoint = BuyZoneFixture;

TEST_F(BuyPoint, ItsPanelSellsTheFeatureForTheWholeRequirementAtOnce) {
    auto star = data->AllMarinerDatas()->GetData("starfish");
    ASSERT_NE(star, nullptr);
    engine::GameObject* f = (*w)->CreateObject("Pet House");
    f->AddComponent<DataIdentifier>()->UniqueID = "idPetHouse";
    feature = f->AddComponent<LockedFeature>();
    engine::GameObject* g = (*w)->CreateObject("Buy Point");
    // Kept inactive until the id, target and requirement are set, so the point does not start half
    // configured.
    g->SetActive(false);
    g->AddComponent<DataIdentifier>()->UniqueID = "idBuyPoint";
    (*w)->CreateObject("Panel", g)->AddComponent<BuyFP>();
    auto* point = g->AddComponent<BuyFeaturePoint>();
    point->defaultUnlocked = true;
    point->featureToUnlock.Reset(feature);
    point->buyRequirement.Data.asset = star;
    point->buyRequirement.Quantity = 15;
    point->title = "Pet house";
    g->SetActive(true);
    w->Step();

    point->OnPlayerEnter(*player);
    BuyFUI* panel = point->buyPanel->Spawned();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->priceText->text(), "15");
    EXPECT_EQ(panel->titleText->text(), "Pet house");
    bags->Collect(star, 10);
    panel->buyButton->onClick();
    EXPECT_FALSE(feature->IsUnlocked()) << "10 of 15 buys nothing";
    EXPECT_EQ(bags->GetCollectionQuantity(*star), 10) << "and takes nothing";
    // Tops up the untouched 10 to exactly 15, so the purchase leaves nothing over.
    bags->Collect(star, 5);
    panel->buyButton->onClick();
    EXPECT_TRUE(feature->IsUnlocked());
    EXPECT_FALSE(g->ActiveSelf());
    EXPECT_EQ(bags->GetCollectionQuantity(*star), 0);

    // The old world is gone after this, so f, g, point, panel and feature must not be used below.
    // The new objects find their saved state through the same ids.
    Reload();
    engine::GameObject* again = (*w)->CreateObject("Buy Point");
    again->SetActive(false);
    again->AddComponent<DataIdentifier>()->UniqueID = "idBuyPoint";
    engine::GameObject* f2 = (*w)->CreateObject("Pet House");
    f2->AddComponent<DataIdentifier>()->UniqueID = "idPetHouse";
    auto* p2 = again->AddComponent<BuyFeaturePoint>();
    p2->defaultUnlocked = true;
    p2->featureToUnlock.Reset(f2->AddComponent<LockedFeature>());
    again->SetActive(true);
    w->Step();
    EXPECT_FALSE(again->ActiveSelf()) << "a point whose feature is bought stays away";
}

} // namespace
