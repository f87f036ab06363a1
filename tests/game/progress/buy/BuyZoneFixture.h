/*
 * Builds the world that the purchase tests run in and gives them short steps to drive it. Build
 * runs from the constructor and again from Reload; a test then usually sets the coins, makes a
 * zone, calls Enter, and calls Tick for each payment. Coins and remainders live in the
 * preferences, which is why a reload needs to carry over only those.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "src/core/PoolObjects.h"
#include "src/data/DataIdentifier.h"
#include "src/data/DataManager.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/bag/PlayerBags.h"
#include "src/progress/LockedFeature.h"
#include "src/progress/buy/BaseBuyZone.h"
#include "src/progress/buy/RequirementFP.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// The shipped tables, the pool, a player with its bags standing still, a feature for sale and
/// the zone selling it (shown, as an unlocked predecessor shows it). `Reload` is a restart on the
/// same save.
class BuyZoneFixture : public ::testing::Test {
protected:
    // Runs once for each suite, before the first fixture is constructed, so Build can already load
    // the shipped tables.
    static void SetUpTestSuite() { game::test::UseShippedContent(); }

    BuyZoneFixture() { Build(); }

    void Build() {
        engine::TweenRunner::Of(w->world());
        (*w)->CreateObject("Pool")->AddComponent<BrivoExtension::Common::PoolObjects>();
        data = (*w)->CreateObject("DataManager")->AddComponent<DataManager>();
        // The tables may need several steps to load. The limit of 60 keeps a failed load from
        // looping without end.
        for (int i = 0; i < 60 && !data->IsLoadedDatas(); ++i)
            w->Step();
        engine::GameObject* p = (*w)->CreateObject("Player");
        // Inactive while it is put together, so that the mover, player and bags wake only when all
        // three are present.
        p->SetActive(false);
        p->SetTag("Player");
        mover = p->AddComponent<PlayerMover>();
        player = p->AddComponent<Player>();
        bags = p->AddComponent<PlayerBags>();
        p->SetActive(true);
        w->Step();
    }

    /// A zone for `price` coins (and creatures when asked) selling a fresh feature.
    BaseBuyZone* Zone(int price, std::shared_ptr<MarinerData> kind = nullptr, int creatures = 0) {
        engine::GameObject* f = (*w)->CreateObject("Feature");
        f->AddComponent<DataIdentifier>()->UniqueID = "idFeature";
        feature = f->AddComponent<LockedFeature>();
        engine::GameObject* g = (*w)->CreateObject("Zone");
        // The zone must not start before its price, feature and requirement are filled in; it is
        // activated at the end.
        g->SetActive(false);
        // The ids are the same on each call, so a zone made after Reload picks up what the earlier
        // one saved. For the same reason a test can write the saved remainder before the zone
        // exists.
        g->AddComponent<DataIdentifier>()->UniqueID = "idZone";
        (*w)->CreateObject("Price", g)->AddComponent<RequirementFP>();
        auto* zone = g->AddComponent<BaseBuyZone>();
        zone->defaultUnlocked = true;
        zone->originalPrice = price;
        zone->needUnlockFeature.Reset(feature);
        zone->collectionRequirement.Data.asset = std::move(kind);
        zone->collectionRequirement.Quantity = creatures;
        g->SetActive(true);
        w->Step();
        return zone;
    }

    void Reload() {
        // Taken first, because the preferences go away with the old world.
        const engine::PrefEntries saved = w->prefs().Snapshot();
        // Destroys the old world before the new one is made. Pointers into it are dead from here,
        // including zones held by a test. Build renews data, player, mover and bags, but feature
        // stays stale until the next call of Zone.
        w.reset();
        w = std::make_unique<engine::test::TestWorld>();
        w->prefs().SetMany(saved);
        Build();
    }

    void SetCoins(int coins) { w->prefs().SetInt("COIN", coins); }
    int Coins() const { return data->Coin(); }
    /// The player steps onto the zone and waits out the settling time.
    void Enter(BaseBuyZone* zone) {
        zone->OnPlayerEnter(*player);
        // The extra 0.05 s carries the time safely past the delay, so the first tick afterwards
        // can pay.
        w->StepSeconds(BaseBuyZone::kEnterDelay + 0.05);
    }
    /// One stay tick; returns the money owed after it.
    int Tick(BaseBuyZone* zone) {
        zone->OnPlayerStay(*player);
        return zone->MoneyRequiredQuantity();
    }
    // Returns marker texts instead of failing, so a test can tell a label that is absent from one
    // that exists but is switched off.
    static std::string Label(BaseBuyZone* zone, bool money = true) {
        RequirementFP* point = zone->gameObject().GetComponentInChildren<RequirementFP>(true);
        RequirementUI* ui = point ? point->Spawned() : nullptr;
        RequirementItem* item = ui ? (money ? ui->MoneyRequirement() : ui->CollectionRequirement()) : nullptr;
        if (!item) return "<none>";
        return item->gameObject().ActiveSelf() ? item->Text() : "<hidden>";
    }

    // Initialised here because the constructor body calls Build, which already uses the world.
    std::unique_ptr<engine::test::TestWorld> w = std::make_unique<engine::test::TestWorld>();
    DataManager* data = nullptr;
    Player* player = nullptr;
    PlayerMover* mover = nullptr;
    PlayerBags* bags = nullptr;
    LockedFeature* feature = nullptr;
};
