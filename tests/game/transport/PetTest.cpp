/*
 * Covers how a pet is unlocked, chosen, shown and kept over a restart. Tests press item buttons or
 * set the pet in use through the tables; the pet manager then makes or changes the one pet in the
 * world, and the tests read it back along with the saved ID and the button states. A restart
 * throws away the items and the pet, so the pet is fetched again from the manager.
 */
#include "tests/game/transport/PetFixture.h"

#include "engine/core/World.h"
#include "src/transport/PetAgent.h"

using Pets = PetFixture;

TEST_F(Pets, NoPetIsMadeWithoutAnUnlockedPetInUse) {
    struct Case {
        const char* name;
        const char* savedId;
    };
    // A save naming a pet never unlocked (edited, or from an older table) shows nothing either.
    const Case cases[] = {{"none chosen", ""}, {"unknown pet", "pet_unicorn"}, {"locked pet", "pet_crab"}};
    for (const Case& c : cases) {
        // Written to the world about to end; Reload carries it over to the new one before the
        // manager is built there.
        w->prefs().SetString("USING_PET_ID", c.savedId);
        Reload();
        w->Step(3);
        EXPECT_EQ(manager->CurrentPet(), nullptr) << c.name;
        EXPECT_EQ(PetCount(), 0) << c.name;
    }
}

TEST_F(Pets, CreaturesUnlockAndUseThePetAndAreRefusedWhenShort) {
    const int price = Record("pet_turtle")->BuyRequirement.Quantity;
    // Makes price - 1 a real amount, short by one but not nothing.
    ASSERT_GT(price, 1);
    PetItem* item = Item("pet_turtle");
    EXPECT_TRUE(Shown(item->buyButton));
    EXPECT_FALSE(Shown(item->useButton));

    Give("starfish", price - 1);
    item->buyButton->onClick();
    EXPECT_FALSE(Record("pet_turtle")->IsUnlocked());
    EXPECT_EQ(Held("starfish"), price - 1) << "nothing is taken when short";
    EXPECT_EQ(manager->CurrentPet(), nullptr);

    Give("starfish", 1);
    // No frame is stepped from here on: the payment, the save and the new pet are all expected
    // before the click returns.
    item->buyButton->onClick();
    EXPECT_TRUE(Record("pet_turtle")->IsUnlocked());
    EXPECT_EQ(Held("starfish"), 0);
    EXPECT_EQ(w->prefs().GetString("USING_PET_ID", ""), "pet_turtle");
    Pet* pet = manager->CurrentPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(ModelName(*pet), "Pet Turtle");
    EXPECT_EQ(pet->followTarget.Get(), &player->gameObject());
    EXPECT_FALSE(Shown(item->buyButton));
    EXPECT_FALSE(Shown(item->watchButton));
    EXPECT_TRUE(item->usingGroup->ActiveSelf());
}

TEST_F(Pets, VideosCountOnlyWhenWatchedToTheEndAndTheLastOneUnlocks) {
    engine::ScriptedAdMediation* ads = BootAds();
    ASSERT_TRUE(GameManager::Ins()->CanShowAds());
    ASSERT_EQ(Record("pet_crab")->TotalWatchCount, 3);
    PetItem* item = Item("pet_crab");
    EXPECT_EQ(item->watchText->text(), "0/3");
    struct Case {
        engine::AdShowOutcome outcome;
        const char* shown;
        bool unlocked;
    };
    // Traced for a total of 3: closing early counts nothing, 0/3; a full watch gives 1/3; a reward
    // that comes after the advert hides still counts, and with one video left the label reads
    // Free; the next one unlocks the pet.
    const Case cases[] = {
        {engine::AdShowOutcome::ClosedWithoutReward, "0/3", false},
        {engine::AdShowOutcome::RewardThenHidden, "1/3", false},
        {engine::AdShowOutcome::HiddenThenReward, "Free", false},
        {engine::AdShowOutcome::RewardThenHidden, "Free", true},
    };
    for (const Case& c : cases) {
        ads->ScriptNextShow(engine::AdFormat::Rewarded, c.outcome);
        item->watchButton->onClick();
        // A second tap while the video plays waits for its answer.
        item->watchButton->onClick();
        w->Step(5);
        EXPECT_EQ(item->watchText->text(), c.shown) << int(c.outcome);
        EXPECT_EQ(Record("pet_crab")->IsUnlocked(), c.unlocked) << int(c.outcome);
    }
    EXPECT_EQ(w->prefs().GetString("USING_PET_ID", ""), "pet_crab");
    ASSERT_NE(manager->CurrentPet(), nullptr);
    EXPECT_EQ(ModelName(*manager->CurrentPet()), "Pet Crab");
}

TEST_F(Pets, OnePetInUseSwapsItsModelAndSurvivesARestart) {
    Record("pet_turtle")->SetIsUnlocked(true);
    Record("pet_seal")->SetIsUnlocked(true);
    PetItem* turtle = Item("pet_turtle");
    PetItem* seal = Item("pet_seal");
    turtle->useButton->onClick();
    Pet* pet = manager->CurrentPet();
    ASSERT_NE(pet, nullptr);
    // Walked off, then the other pet chosen: the same pet object, back at the spawn point.
    pet->transform().SetPosition({8, 0, 8});
    seal->useButton->onClick();
    w->Step();
    // Same address: the pet object is reused, and its model and record change.
    EXPECT_EQ(manager->CurrentPet(), pet);
    EXPECT_EQ(PetCount(), 1);
    EXPECT_EQ(ModelName(*pet), "Pet Seal");
    EXPECT_EQ(pet->currentData->ID, "pet_seal");
    EXPECT_TRUE(turtle->useButton->gameObject().ActiveSelf());
    EXPECT_FALSE(seal->useButton->gameObject().ActiveSelf());
    EXPECT_TRUE(seal->usingGroup->ActiveSelf());

    // turtle, seal and pet die with the old world; manager and spawn are set afresh.
    Reload();
    w->Step();
    ASSERT_NE(manager->CurrentPet(), nullptr);
    EXPECT_EQ(ModelName(*manager->CurrentPet()), "Pet Seal");
    EXPECT_LT(glm::distance(manager->CurrentPet()->transform().Position(), spawn->transform().Position()), 0.5f);
}

TEST_F(Pets, AnItemDestroyedWhileTheScreenEventFiresLeavesNoHandler) {
    // The event is static, so counts are compared with this baseline rather than with zero.
    const std::size_t before = ListPetData::OnChangeUsingPet.HandlerCount();
    PetItem* doomed = nullptr;
    // Subscribed first, so it runs before the items' own handlers.
    engine::Subscription destroyer = ListPetData::OnChangeUsingPet.Subscribe([&] {
        // doomed is null until set below, so earlier events do nothing; clearing it afterwards
        // keeps the item from being destroyed twice.
        if (doomed) (*w)->DestroyImmediate(&doomed->gameObject());
        doomed = nullptr;
    });
    PetItem* kept = Item("pet_turtle");
    doomed = Item("pet_crab");
    PetItem* later = Item("pet_seal");
    // Four: the destroyer and one handler for each of the three items.
    EXPECT_EQ(ListPetData::OnChangeUsingPet.HandlerCount(), before + 4);

    Record("pet_turtle")->SetIsUnlocked(true);
    // The pet_crab item goes during this event, before its own turn, and must be skipped, while
    // the items on either side of it stay subscribed. That leaves 3 handlers.
    data->AllPetDatas()->SetUsingPetID("pet_turtle");
    EXPECT_EQ(ListPetData::OnChangeUsingPet.HandlerCount(), before + 3);
    EXPECT_TRUE(kept->usingGroup->ActiveSelf());

    (*w)->Destroy(&later->gameObject());
    // Destroy, unlike DestroyImmediate, is given a frame to take effect; once the destroyer is
    // reset too, only kept's handler remains above the baseline.
    w->Step();
    destroyer.Reset();
    EXPECT_EQ(ListPetData::OnChangeUsingPet.HandlerCount(), before + 1);
    // A last firing, which would reach a destroyed item if its handler had stayed.
    data->AllPetDatas()->SetUsingPetID("pet_turtle");
}
