/*
 * Checks that doors open for characters and visitors, count who is inside, and close after the
 * last one has gone. The fixture builds a door with a trigger volume and two leaves; tests place
 * bodies inside it or move them far away, let time pass, and read numInside and the leaves'
 * transforms. Swinging and sliding doors share the same setup through a template. The last test
 * needs no world: it reads the shipped content and checks that the layers involved can meet at
 * all.
 */
#include "src/aquarium/Door.h"
#include "engine/assets/Json.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

/// A door volume four units across at the origin, its leaves hinged at z = ±1 and reaching
/// toward the middle, and characters that walk in and out of it.
class DoorTest : public ::testing::Test {
protected:
    // D can be any door component with leftDoor, rightDoor and timeDo. The leaves are children of
    // the door, so they go when it is destroyed, and left and right point to the newest door's
    // leaves.
    template <class D> D* MakeDoor() {
        engine::GameObject* g = w->CreateObject("Door");
        roots.push_back(g);
        auto* box = g->AddComponent<engine::BoxCollider>();
        // The volume reaches from -2 to 2 on each axis, so bodies placed at x = 1 or 1.5 on either
        // side are inside and those moved to 30 are well out.
        box->size = glm::vec3(4.0f);
        box->isTrigger = true;
        left = w->CreateObject("Left", g);
        left->transform().SetLocalPosition({0, 0, 1});
        right = w->CreateObject("Right", g);
        right->transform().SetLocalPosition({0, 0, -1});
        D* door = g->AddComponent<D>();
        door->leftDoor.Reset(left);
        door->rightDoor.Reset(right);
        // Short enough for a whole movement to finish within the 0.5 s of Settle.
        door->timeDo = 0.2f;
        return door;
    }
    engine::GameObject* Character(const std::string& name, glm::vec3 at) {
        engine::GameObject* g = w->CreateObject(name);
        roots.push_back(g);
        g->transform().SetPosition(at);
        g->AddComponent<engine::CharacterController>()->radius = 0.3f;
        return g;
    }
    /// Destroys what the last table case made.
    void Clear() {
        // Table cases share one world, so leftovers would be counted by the next door or stand in
        // its way. Objects already being destroyed are skipped, and the step lets the world deal
        // with the removals before new objects are made.
        for (engine::GameObject* g : roots)
            if (!g->IsDestroying()) w->DestroyImmediate(g);
        roots.clear();
        w.Step();
    }
    /// A walker on the navigation mesh: no character body, only a trigger sphere, as visitors.
    engine::GameObject* Walker(const std::string& name, glm::vec3 at) {
        engine::GameObject* g = w->CreateObject(name);
        roots.push_back(g);
        g->transform().SetPosition(at);
        auto* sphere = g->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.35f;
        sphere->isTrigger = true;
        g->AddComponent<engine::NavMeshAgent>();
        return g;
    }
    void Settle() { w.StepSeconds(0.5); }
    /// World position of a leaf's free end (one unit from its hinge toward the middle).
    static glm::vec3 Tip(engine::GameObject* leaf, float toward) {
        // The left leaf hangs at z = 1 and takes toward = -1, the right one at z = -1 and takes
        // +1; with the door closed both free ends meet at z = 0.
        return leaf->transform().TransformPoint({0, 0, toward});
    }

    engine::test::TestWorld w;
    // These references are initialised from w and must stay declared after it.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(w.world());
    engine::TweenRunner& tweens = engine::TweenRunner::Of(w.world());
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    std::vector<engine::GameObject*> roots;
};

TEST_F(DoorTest, SwingsAwayFromTheFirstEntrantAndClosesAfterTheLast) {
    struct Case {
        const char* name;
        float firstX;
    };
    for (const Case c : {Case{"from +x", 1.5f}, Case{"from -x", -1.5f}}) {
        SCOPED_TRACE(c.name);
        Clear();
        DoorOpening* door = MakeDoor<DoorOpening>();
        auto* obstacle = w->CreateObject("Swing", &door->gameObject())->AddComponent<engine::NavMeshObstacle>();
        door->obstacles.emplace_back(obstacle);
        w.Step();
        // The obstacle follows the door: off while it is closed, on while it is open.
        EXPECT_FALSE(obstacle->Enabled());

        engine::GameObject* a = Character("A", {c.firstX, 0, 0});
        Settle();
        EXPECT_EQ(door->numInside, 1);
        EXPECT_TRUE(door->isOppening);
        EXPECT_TRUE(obstacle->Enabled());
        // Both free ends end up on the far side from the entrant.
        EXPECT_LT(Tip(left, -1).x * c.firstX, -0.5f);
        // Multiplying by firstX lets one check serve both directions. For an entrant at 1.5 the
        // free end must lie below x = -0.33, for one at -1.5 above 0.33; the leaf is one unit
        // long, so that is a clear swing.
        EXPECT_LT(Tip(right, 1).x * c.firstX, -0.5f);

        // A second entrant from the other side does not turn the leaves around.
        engine::GameObject* b = Character("B", {-c.firstX, 0, 0});
        Settle();
        EXPECT_EQ(door->numInside, 2);
        // B stands on the side the leaves swung to, yet the check still uses A's side.
        EXPECT_LT(Tip(left, -1).x * c.firstX, -0.5f);

        // The first entrant leaves first, which shows that the door stays open for whoever remains
        // and not for the one who opened it.
        a->transform().SetPosition({30, 0, 0});
        Settle();
        EXPECT_EQ(door->numInside, 1);
        EXPECT_TRUE(door->isOppening);
        b->transform().SetPosition({-30, 0, 0});
        Settle();
        EXPECT_EQ(door->numInside, 0);
        EXPECT_FALSE(door->isOppening);
        EXPECT_FALSE(obstacle->Enabled());
        EXPECT_NEAR(left->transform().LocalEulerAngles().y, 0.0f, 0.5f);
    }
}

TEST_F(DoorTest, AnEntrantSwitchedOffOrRespawnedInsideStopsCounting) {
    enum class Fate { Disabled, Respawned, Destroyed };
    for (const Fate fate : {Fate::Disabled, Fate::Respawned, Fate::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(fate));
        Clear();
        DoorSliding* door = MakeDoor<DoorSliding>();
        // Makes the open positions x = -1 for the left leaf and +1 for the right one.
        door->distance = 1.0f;
        engine::GameObject* a = Character("A", {1, 0, 0});
        engine::GameObject* b = Character("B", {-1, 0, 0});
        Settle();
        ASSERT_EQ(door->numInside, 2);
        EXPECT_NEAR(left->transform().LocalPosition().x, -1.0f, 1e-3f);

        switch (fate) {
        case Fate::Disabled:
            // None of the three fates moves A out of the volume, so the door has to notice by
            // other means that its entrant is gone.
            a->SetActive(false);
            break;
        case Fate::Respawned:
            // Back to the pool and out again at the same place: a fresh entrant, counted once.
            a->SetActive(false);
            // The object keeps its address and its place; the new spawn generation is what sets
            // this life apart from the last.
            a->BumpSpawnGeneration();
            a->SetActive(true);
            break;
        case Fate::Destroyed:
            w->DestroyImmediate(a);
            // Clear calls IsDestroying on each entry of roots, so a destroyed object must not stay
            // in the list.
            std::erase(roots, a);
            break;
        }
        Settle();
        // B is inside in each case. The respawned A is added once: 3 would mean that its earlier
        // life still counted, 1 that its return was missed.
        EXPECT_EQ(door->numInside, fate == Fate::Respawned ? 2 : 1);
        EXPECT_NEAR(left->transform().LocalPosition().x, -1.0f, 1e-3f);

        // Only the respawned A is still in the doorway and has to leave as well. A count above 0
        // afterwards would be a stale entry holding the door open.
        if (fate == Fate::Respawned) a->transform().SetPosition({30, 0, 0});
        b->transform().SetPosition({-30, 0, 0});
        Settle();
        EXPECT_EQ(door->numInside, 0);
        EXPECT_NEAR(left->transform().LocalPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(right->transform().LocalPosition().x, 0.0f, 1e-3f);
    }
}

TEST_F(DoorTest, ReenteringWhileClosingReversesFromWhereTheLeavesAre) {
    DoorSliding* door = MakeDoor<DoorSliding>();
    // A slow door leaves time to catch the leaves on their way: 1.5 s opens it fully, and 0.5 s
    // after A has gone it is about half closed.
    door->timeDo = 1.0f;
    engine::GameObject* a = Character("A", {1, 0, 0});
    w.StepSeconds(1.5);
    a->transform().SetPosition({30, 0, 0});
    w.StepSeconds(0.5);
    const float midway = left->transform().LocalPosition().x;
    EXPECT_LT(midway, -0.2f);
    // Together the two checks keep midway at least 0.2 from either end. That gives the 0.1
    // tolerance below its meaning: a leaf that jumped to an end before reversing would miss it.
    EXPECT_GT(midway, -door->distance + 0.2f);
    a->transform().SetPosition({1, 0, 0});
    w.Step(2);
    EXPECT_NEAR(left->transform().LocalPosition().x, midway, 0.1f);
    w.StepSeconds(1.5);
    EXPECT_NEAR(left->transform().LocalPosition().x, -door->distance, 1e-3f);
}

TEST_F(DoorTest, OpensForWalkersButNotForScenery) {
    DoorSliding* door = MakeDoor<DoorSliding>();
    engine::GameObject* rock = w->CreateObject("Rock");
    roots.push_back(rock);
    // The rock sits at the origin, in the middle of the volume, but has neither a character body
    // nor an agent.
    rock->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    Settle();
    EXPECT_EQ(door->numInside, 0);
    engine::GameObject* visitor = Walker("Visitor", {1, 0, 0});
    Settle();
    EXPECT_EQ(door->numInside, 1);
    EXPECT_NEAR(right->transform().LocalPosition().x, door->distance, 1e-3f);
    visitor->transform().SetPosition({30, 0, 0});
    Settle();
    EXPECT_EQ(door->numInside, 0);
}

// The hall door's volume has to meet both the diver's body and a visitor's sphere under the
// shipped layer table (a layer pair counts only when both rows list each other).
TEST(ShippedHallDoor, ItsLayerMeetsTheDiverAndVisitors) {
    auto read = [](const std::string& rel) {
        std::ifstream in(std::string(AQUARIUM_CONTENT_DIR) + "/" + rel);
        // With exceptions turned off, a file that is missing or malformed gives a discarded value
        // instead of a throw.
        return engine::Json::parse(in, nullptr, false);
    };
    const engine::Json map = read("scenes/Map 0.json");
    const engine::Json visitor = read("templates/Visitor.json");
    engine::LayerMatrix layers;
    std::string error;
    ASSERT_TRUE(layers.Load(read("Physics/Layers.json"), &error)) << error;

    // -1 means not found, whereas an object without a layer entry counts as layer 0, so the
    // assertions below tell the two apart. The door is looked up among the top-level objects and
    // the diver one level below; renaming or moving either in the map stops the test there.
    int doorLayer = -1, diverLayer = -1;
    for (const auto& o : map["objects"])
        if (o.value("name", "") == "Hall Door") doorLayer = o.value("layer", 0);
    for (const auto& o : map["objects"])
        for (const auto& c : o.value("children", engine::Json::array()))
            if (c.value("name", "") == "Player") diverLayer = c.value("layer", 0);
    ASSERT_GE(doorLayer, 0);
    ASSERT_GE(diverLayer, 0);
    EXPECT_TRUE(layers.Collides(doorLayer, diverLayer));
    EXPECT_TRUE(layers.Collides(doorLayer, visitor["object"].value("layer", 0)));
}

} // namespace
