// The first map's exhibition as shipped: its points lie on the navigation mesh and a visitor can
// walk from the door to every watch point and back out.
#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/Screen.h"
#include "src/aquarium/ExhibitionTankManager.h"
#include "src/aquarium/FishTank.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class ShippedExhibition : public ::testing::Test {
protected:
    void SetUp() override {
        game::test::UseShippedContent();
        engine::Screen::SetSize({1280, 720});
        engine::InstallSceneLoader();
        std::string error;
        ASSERT_TRUE(w->Scenes().LoadScene("Map 0", &error)) << error;
        w.Step(5);
        engine::GameObject* g = w->Find("Exhibition Clownfish");
        ASSERT_NE(g, nullptr);
        exhibition = g->GetComponent<ExhibitionTankManager>();
        ASSERT_NE(exhibition, nullptr);
        nav = w->GetSystem<engine::NavMeshWorld>();
        ASSERT_TRUE(nav && nav->HasMesh());
    }

    /// A complete walkable path between two points (both within 0.5 of the mesh).
    bool Walkable(const glm::vec3& from, const glm::vec3& to) {
        engine::NavMeshPath path;
        return nav->CalculatePath(from, to, engine::NavArea::WalkableMask, path) &&
               path.status == engine::NavPathStatus::Complete &&
               glm::distance(glm::vec2(path.corners.back().x, path.corners.back().z), glm::vec2(to.x, to.z)) < 0.5f;
    }

    engine::test::TestWorld w;
    ExhibitionTankManager* exhibition = nullptr;
    engine::NavMeshWorld* nav = nullptr;
};

} // namespace

TEST_F(ShippedExhibition, ShowsTheFirstTankWithItsTuning) {
    ASSERT_EQ(exhibition->tanks.size(), 1u);
    EXPECT_EQ(exhibition->tanks[0]->gameObject().Name(), "Tank Clownfish");
    EXPECT_EQ(exhibition->queuePositions.size(), 4u);
    EXPECT_GE(exhibition->visitPositions.size(), 4u);
    EXPECT_LE(exhibition->visitPositions.size(), 6u);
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
        ASSERT_NE(p, nullptr);
        const glm::vec3 at = p->transform().Position();
        EXPECT_TRUE(Walkable(spawn, at)) << p->Path() << " from the spawn point";
        EXPECT_TRUE(Walkable(at, home)) << p->Path() << " to the exit";
    }
}
