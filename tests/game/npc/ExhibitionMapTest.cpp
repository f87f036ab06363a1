// The first map's exhibition as shipped: its points lie on the navigation mesh and a visitor can
// walk from the door to every watch point and back out.
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/Screen.h"
#include "src/aquarium/ExhibitionTankManager.h"
#include "src/aquarium/FishTank.h"
#include "tests/game/npc/ShippedMapFixture.h"

#include <gtest/gtest.h>

namespace {

class ShippedExhibition : public ShippedMapFixture {
protected:
    void SetUp() override {
        ShippedMapFixture::SetUp();
        // An ASSERT in the base SetUp only returns from that function, so this check is needed
        // before the world is used.
        if (HasFatalFailure()) return;
        engine::GameObject* g = w->Find("Exhibition Clownfish");
        ASSERT_NE(g, nullptr);
        exhibition = g->GetComponent<ExhibitionTankManager>();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use
        // `exhibition` without a null check.
        ASSERT_NE(exhibition, nullptr);
    }

    ExhibitionTankManager* exhibition = nullptr;
};

} // namespace

TEST_F(ShippedExhibition, ShowsTheFirstTankWithItsTuning) {
    // Asserted, not expected, because the next line reads `tanks[0]`.
    ASSERT_EQ(exhibition->tanks.size(), 1u);
    EXPECT_EQ(exhibition->tanks[0]->gameObject().Name(), "Tank Clownfish");
    EXPECT_EQ(exhibition->queuePositions.size(), 4u);
    EXPECT_GE(exhibition->visitPositions.size(), 4u);
    EXPECT_LE(exhibition->visitPositions.size(), 6u);
    // With at least four watch points, three viewers at a time leave one free.
    EXPECT_EQ(exhibition->maxViewingCustomer, 3);
}

TEST_F(ShippedExhibition, EveryPointIsReachableFromTheDoorAndBack) {
    const glm::vec3 spawn = exhibition->spawnPosition->transform().Position();
    const glm::vec3 home = exhibition->goHomePosition->transform().Position();
    std::vector<engine::GameObject*> points = {exhibition->firstVisitPosition.Get()};
    for (auto& q : exhibition->queuePositions)
        points.push_back(q.Get());
    for (auto& v : exhibition->visitPositions)
        points.push_back(v.Get());
    for (engine::GameObject* p : points) {
        // A point left unset in the map gives null, which has to stop the test before its
        // transform is read.
        ASSERT_NE(p, nullptr);
        const glm::vec3 at = p->transform().Position();
        // The exit is a point of its own, so each leg is checked separately: door to point, then
        // point to exit.
        EXPECT_TRUE(Walkable(spawn, at)) << p->Path() << " from the spawn point";
        EXPECT_TRUE(Walkable(at, home)) << p->Path() << " to the exit";
    }
}
