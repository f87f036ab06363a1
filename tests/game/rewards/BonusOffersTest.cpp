/*
 * Checks when coins, creatures, vehicles and the glass tank are offered, by reading the requests
 * the screen controller recorded instead of the popups themselves. Each offer test brings about a
 * trigger, such as a money total, a picked-up stack, walked frames or a catch with a full bag, and
 * then looks up the last matching open request and compares its parameters. Where an offer has a
 * delay, the test samples just before and just after it, so the lengths of the waits matter. The
 * last test opens the boost popup directly and takes the boost from its button.
 */
#include "src/aquarium/MoneyContainer.h"
#include "src/player/bag/BagData.h"
#include "src/rewards/BonusItemGUI.h"
#include "src/ui/BasePopupGUI.h"
#include "src/ui/GuiName.h"
#include "tests/game/rewards/BonusFixture.h"

#include <any>
#include <functional>
#include <optional>

using bonus_test::BonusFixture;

/// The offers, read from what the screen controller was asked to open.
class BonusOffers : public BonusFixture {
protected:
    /// The last request to open `screen` since the test began, if any.
    const GUIController::Request* LastOpen(const std::string& screen) const {
        // The scan runs to the end and lets a later match replace an earlier one. The result
        // points into the controller's list, so callers read it at once and do not keep it.
        const GUIController::Request* found = nullptr;
        for (const auto& r : gui->Requests())
            if (r.show && r.name == screen) found = &r;
        return found;
    }
    std::string CoinRewardText() const {
        const GUIController::Request* r = LastOpen(GuiName::CoinReward);
        // A missing or short request gives an empty string, which the tests read as "no offer".
        // Otherwise parameters 0 and 2 are joined, so "More Coin" and "+166" become "More Coin
        // +166".
        if (!r || r->params.size() < 4) return {};
        return std::any_cast<std::string>(r->params[0]) + " " + std::any_cast<std::string>(r->params[2]);
    }
    std::shared_ptr<BonusItemData> OfferedItem() const {
        const GUIController::Request* r = LastOpen(GuiName::BonusItem);
        // any_cast matches the exact stored type: the request must hold a pointer to the base
        // BonusItemData, as a pointer to a derived type would throw.
        return r && !r->params.empty() ? std::any_cast<std::shared_ptr<BonusItemData>>(r->params[0]) : nullptr;
    }
    void Walk(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame. With a frame of 0.02 s, 1.5 s is 75 frames
        // even if the division comes out slightly below 75.
        const int frames = static_cast<int>(seconds / w->FrameDelta() + 0.5);
        for (int i = 0; i < frames; ++i) {
            Player::OnMove();
            w->Step();
        }
    }
    /// A popup that stays open.
    void OpenAPopup() {
        auto* popup = (*w)->CreateObject("Popup")->AddComponent<BasePopupGUI>();
        gui->listGuis["Popup"].Reset(popup);
        gui->ShowGUI("Popup");
        ASSERT_TRUE(BasePopupGUI::HasOpeningPopup());
    }
};

struct MoneyCase {
    const char* name;
    // A fraction in spite of the name: 0.5 is half of `total`.
    float percent;
    int total;
    const char* offer; // "" for none
    friend void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }
};

class MoneyOffer : public BonusOffers, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyOffer, PaysTheRemoteShareTruncated) {
    remote->CollectMoneyBonusPercent = GetParam().percent;
    manager->GetMoreMoney(GetParam().total);
    EXPECT_EQ(CoinRewardText(), GetParam().offer);
}

// The fraction of a coin is dropped: 333 x 0.5 = 166.5 offers 166. For a total of 1 the share is
// 0.5, which truncates to 0, and a share of zero opens no popup at all.
INSTANTIATE_TEST_SUITE_P(Shares, MoneyOffer,
                         ::testing::Values(MoneyCase{"HalfOf333", 0.5f, 333, "More Coin +166"},
                                           MoneyCase{"FifthOf1000", 0.2f, 1000, "More Coin +200"},
                                           MoneyCase{"NothingToOffer", 0.5f, 1, ""},
                                           MoneyCase{"NoShare", 0.0f, 5000, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusOffers, TheBigStackOfferWaitsForItsDelayAndASecond) {
    MoneyContainer::OnCollectBigStack(400);
    Play(1.5);
    EXPECT_EQ(CoinRewardText(), "") << "not before the first delay has passed";
    Play(remote->TimeDelayBonusMoney);
    // By now 1.5 s plus the whole delay have passed, so this pickup counts. No offer after 0.5 s
    // and an offer after 0.5 + 0.6 = 1.1 s bracket the one-second wait.
    MoneyContainer::OnCollectBigStack(400);
    Play(0.5);
    EXPECT_EQ(CoinRewardText(), "");
    Play(0.6);
    EXPECT_EQ(CoinRewardText(), "More Coin +200");
}

TEST_F(BonusOffers, TheCreatureOfferNamesTheCreatureAndStaysAwayFromOpenPopups) {
    MarinerData conch;
    conch.ID = "conch";
    conch.Name = "Conch";
    OpenAPopup();
    PlayerBags::OnNeedMoreMariner(conch, 5);
    EXPECT_EQ(CoinRewardText(), "") << "no creature offer over another popup";
    gui->HideGUI("Popup");
    // The same request as before, now with no popup open. That it succeeds shows the refused one
    // did not use up the offer. Creatures share the coin reward screen, with "x5" in place of the
    // coin amount.
    PlayerBags::OnNeedMoreMariner(conch, 5);
    EXPECT_EQ(CoinRewardText(), "More Conch x5");
}

/// What the player rides when the walking offer is drawn.
struct VehicleCase {
    const char* name;
    int level;
    VehicleType riding;
    // The ID of a vehicle, not of an offer: riding "beach_buggy" is what holds back "bonus_buggy".
    const char* usingID;
    const char* offered; // "" for none
    friend void PrintTo(const VehicleCase& c, std::ostream* os) { *os << c.name; }
};

class VehicleOffer : public BonusOffers, public ::testing::WithParamInterface<VehicleCase> {};

TEST_P(VehicleOffer, ComesAfterAMinuteOfWalkingAndNeverOffersTheVehicleInUse) {
    const VehicleCase& c = GetParam();
    w->prefs().SetInt("LEVEL", c.level);
    vehicles->current = c.riding;
    vehicles->usingID[static_cast<int>(c.riding)] = c.usingID;
    // The first walk stops one second short of the delay and the second ends half a second past
    // it, so the offer has to fall between the two checks.
    Walk(remote->TimeDelayGetBonusVehicle - 1.0);
    EXPECT_EQ(OfferedItem(), nullptr);
    Walk(1.5);
    std::shared_ptr<BonusItemData> offer = OfferedItem();
    EXPECT_EQ(offer ? offer->ID : std::string(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Riders, VehicleOffer,
                         ::testing::Values(VehicleCase{"OnLand", 3, VehicleType::Ground, "scooter", "bonus_buggy"},
                                           VehicleCase{"AtSea", 3, VehicleType::Water, "jetski", "bonus_boat"},
                                           VehicleCase{"AlreadyOnTheBuggy", 3, VehicleType::Ground, "beach_buggy", ""},
                                           VehicleCase{"BelowTheLevel", 2, VehicleType::Ground, "scooter", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusOffers, NoVehicleOfferWhileThatKindOfBoostRuns) {
    w->prefs().SetInt("LEVEL", 3);
    buggyBonus->Bonus(500.0f);
    // With the scooter in use, the rule against offering the vehicle being ridden no longer
    // applies, so only the running boost can hold the offer back.
    vehicles->usingID[0] = "scooter"; // as if the bonus vehicle were not shown
    Walk(remote->TimeDelayGetBonusVehicle + 1.0);
    EXPECT_EQ(OfferedItem(), nullptr);
}

TEST_F(BonusOffers, AFullBagOffersTheGlassTankUnlessItRuns) {
    auto fish = std::make_shared<MarinerData>();
    fish->ID = "clownfish";
    const std::shared_ptr<BagData>& bag = bags->MainBagData();
    ASSERT_NE(bag, nullptr);
    bag->SetCapacity(2);
    // Two fish in a bag of capacity 2 leave no room, which is the state the glass tank offer
    // depends on.
    auto entry = bag->Get(fish, 2);
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(bag->CanGet());

    // Sits out the offer's own delay first, so that the running tank is the only reason left for
    // the missing offer below.
    Play(remote->TimeDelayGetGlassTank + 1.0);
    glass->Bonus();
    bag->OnCollect(*entry, nullptr);
    Play(3.0);
    EXPECT_EQ(OfferedItem(), nullptr) << "the glass tank is on already";

    // Lets the boost run out. The next catch is then checked after 1.5 s and after 1.5 + 1.0 = 2.5
    // s, on either side of the two-second wait.
    Play(glass->TimeBonus + 1.0);
    ASSERT_TRUE(glass->CanTurnOn());
    bag->OnCollect(*entry, nullptr);
    Play(1.5);
    EXPECT_EQ(OfferedItem(), nullptr) << "two seconds after the catch";
    Play(1.0);
    EXPECT_EQ(OfferedItem(), glass);
}

TEST_F(BonusOffers, TheOfferPopupDescribesTheBoostAndGivesItWithoutAdsAtOnce) {
    // The explicit conversion makes the std::any hold a pointer to the base type, the form in
    // which OfferedItem also reads this parameter.
    gui->ShowGUI(GuiName::BonusItem, {std::any(std::shared_ptr<BonusItemData>(speed))});
    auto* popup = dynamic_cast<BonusItemGUI*>(gui->GetGUI(GuiName::BonusItem));
    ASSERT_NE(popup, nullptr);
    w->Step();
    ASSERT_NE(popup->titleText.Get(), nullptr);
    EXPECT_EQ(popup->titleText->text(), "Speed Boost");
    EXPECT_EQ(popup->descriptionText->text(), "Get Speed Boost for 60 seconds");
    ASSERT_NE(popup->getButton.Get(), nullptr);
    // No frame is stepped between the click and the checks, so the boost has to start and the
    // popup has to close within the call.
    popup->getButton->onClick.Invoke();
    EXPECT_NE(manager->Running("MoveSpeed"), nullptr);
    EXPECT_FLOAT_EQ(mover->bonusSpeed, 2.0f);
    EXPECT_FALSE(popup->IsOpenning());
}
