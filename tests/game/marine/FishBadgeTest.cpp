#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/data/DataManager.h"
#include "src/marine/FishLockWorld.h"
#include "src/marine/IFishCatcher.h"
#include "src/marine/ProgressFollowPoint.h"
#include "tests/game/marine/MarineFixture.h"

using namespace marine_test;

namespace {

/// Fish made from the shipped fish template, with its lock badge and catch ring points.
class FishBadges : public MarineFixture {
protected:
    FishBadges() {
        engine::GameObject* tpl = engine::AssetStore::Instance().LoadTemplate("templates/Fish");
        manager->fishPrefab.Reset(tpl ? tpl->GetComponent<Fish>() : nullptr);
        // Ten pixels per world unit around (360, 640), with z running up the screen: the point (2,
        // 0, 3) lands at (380, 610). The constant depth of 10 keeps every point in front of the
        // camera.
        engine::UiSystem::Of(w.world()).SetWorldToScreen(
            [](const glm::vec3& p) { return glm::vec3(360 + p.x * 10, 640 - p.z * 10, 10.0f); });
    }
    Fish* ShippedFish(int lockLevel) {
        return SpawnFreeFish(Kind("lionfish", lockLevel, 2.0f), Area({0, 0, 0}, {20, 4, 20}), {0, 0, 0});
    }
    // Null when the fish has no follow point for a badge, and also when that point has nothing
    // spawned.
    static FishLock* Badge(Fish* f) { return f->lockUI ? f->lockUI->Spawned() : nullptr; }
    static ProgressUI* Ring(Fish* f) { return f->progress ? f->progress->Spawned() : nullptr; }
};

struct NullCatcher : IFishCatcher {
    int caught = 0;
    void CatchFish(Fish*) override { ++caught; }
    void CancelCatch(Fish*) override {}
};

TEST_F(FishBadges, ALockedKindShowsItsLevelOnABadgeWhileACharacterIsNear) {
    // Level 1 is below the lock level of 3, so this kind is still closed to the player.
    engine::Prefs().SetInt("LEVEL", 1);
    Fish* locked = ShippedFish(3);
    ASSERT_NE(locked, nullptr);
    locked->OnPlayerGetInRange(diver);
    w.Step();
    FishLock* badge = Badge(locked);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->levelText.Get(), nullptr);
    EXPECT_EQ(badge->levelText->text(), "3");
    EXPECT_TRUE(badge->IsShown());
    locked->OnPlayerGetOutRange(diver);
    EXPECT_EQ(Badge(locked), nullptr);

    Fish* open = ShippedFish(0);
    open->OnPlayerGetInRange(diver);
    EXPECT_EQ(Badge(open), nullptr) << "a kind the player may catch shows no badge";
}

TEST_F(FishBadges, TheCatchRingFillsOverTheCatchAndGoesWithIt) {
    Fish* fish = ShippedFish(0);
    ASSERT_NE(fish, nullptr);
    engine::GameObject* owner = w->CreateObject("Catcher");
    auto* ownerComponent = owner->AddComponent<engine::Behaviour>();
    NullCatcher catcher;
    // The kind takes 2 s to catch and 0.25 takes a quarter off, leaving 1.5 s. After 0.75 s the
    // ring reads 0.5; had it started a quarter full over the whole 2 s, it would read 0.625.
    fish->StartCatch(ownerComponent, &catcher, 0.25f);
    ProgressUI* ring = Ring(fish);
    ASSERT_NE(ring, nullptr);
    w.StepSeconds(0.75);
    EXPECT_NEAR(ring->FillAmount(), 0.5f, 0.05f) << "1.5 s of catch, half way";
    EXPECT_FALSE(ring->rect->Culled());
    // 0.75 + 0.8 = 1.55 s, just past the end of the 1.5 s catch.
    w.StepSeconds(0.8);
    EXPECT_EQ(catcher.caught, 1);
    EXPECT_EQ(Ring(fish), nullptr) << "the ring goes when the catch ends";

    fish->StartCatch(ownerComponent, &catcher, 0.0f);
    ring = Ring(fish);
    ASSERT_NE(ring, nullptr);
    fish->gameObject().SetActive(false);
    w.Step();
    EXPECT_TRUE(ring->rect->Culled()) << "hidden with its fish";
}

} // namespace
