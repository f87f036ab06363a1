/*
 * Runs one catch from stocked area to stored fish with shipped data and real physics triggers
 * instead of direct handler calls. The data must finish loading before the area can be stocked,
 * and the fish template must be set before the first fish spawns. The test then follows a single
 * fish through the catch, the flight into the bag and its replacement in the area.
 */
#include "src/data/DataManager.h"
#include "src/marine/FishManager.h"
#include "tests/game/player/catch/CatchFixture.h"

using namespace catch_test;

/// The shipped fish and model templates and creature table, real trigger volumes: a diver that
/// keeps close to a fish of a stocked swim area catches it into its bag, and the area refills.
using CatchRoad = CatchFixture;

TEST_F(CatchRoad, ShippedFishIsCaughtThroughRealTriggerVolumes) {
    auto* data = w->CreateObject("DataManager")->AddComponent<DataManager>();
    // Loading may take several frames, so the wait is bounded at 60; the assert after it separates
    // a slow load from a later failure.
    for (int i = 0; i < 60 && !data->IsLoadedDatas(); ++i)
        w.Step();
    ASSERT_TRUE(data->IsLoadedDatas());
    engine::GameObject* fishTpl = engine::AssetStore::Instance().LoadTemplate("templates/Fish");
    ASSERT_NE(fishTpl, nullptr);
    manager->fishPrefab.Reset(fishTpl->GetComponent<Fish>());

    FishPool* sea = Area({0, -1, 60}, {30, 2, 30});
    auto* stock = sea->gameObject().AddComponent<FishManager>();
    // A stock of one makes the checks exact: there is just one fish to follow, and a second one
    // can come only from restocking.
    stock->quantitiesByLevel = {1};
    stock->SetData(data->AllMarinerDatas()->GetData("clownfish"));
    stock->OnLevelChange();

    auto d = MakeDiver("Diver", 5);
    d->catcher->gameObject().SetLayer(9);
    auto* volume = d->catcher->gameObject().AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 2.0f;
    w.Step();
    ASSERT_EQ(stock->SpawnedFishes().size(), 1u);
    Fish* fish = stock->SpawnedFishes().front().Get();
    ASSERT_NE(fish->CurrentModel(), nullptr) << "the kind's model came from the pool";
    EXPECT_NE(fish->AnimationController(), nullptr);

    // The fish swims freely, so the diver is put back half a unit beside it each frame, well
    // inside the volume's radius of 2. The loop ends on the catch or after 240 frames.
    for (int i = 0; i < 60 * 4 && d->bag->GetCount() == 0; ++i) {
        d->fisher->transform().SetPosition(fish->transform().Position() + glm::vec3(0.5f, 0, 0));
        w.Step();
    }
    EXPECT_EQ(d->bag->GetCount(), 1);
    EXPECT_EQ(d->bag->GetBagData("clownfish")->Quantity, 1);
    // The bag counts the fish when it is caught, but it is collected and stored only after its
    // flight, hence the wait for the longest flight plus a margin.
    w.StepSeconds(FishBag::kMaxFlightSeconds + 0.5);
    EXPECT_EQ(d->collected, 1);
    ASSERT_EQ(d->view->StoredFishes().size(), 1u);
    EXPECT_EQ(d->view->StoredFishes().front().Get(), fish);
    ASSERT_EQ(stock->SpawnedFishes().size(), 1u) << "the area is stocked again";
    EXPECT_NE(stock->SpawnedFishes().front().Get(), fish);
}
