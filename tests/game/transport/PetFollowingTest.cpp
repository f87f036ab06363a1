#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "src/data/DataManager.h"
#include "src/transport/Pet.h"
#include "src/transport/PetAnimator.h"
#include "src/transport/PetManager.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The first map as shipped with a pet in use, and a stand-in for the diver walked by hand at
/// the diver's pace along legs over land and sea.
class PetFollowingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::test::UseShippedContent();
        engine::Screen::SetSize({1280, 720});
        engine::InstallSceneLoader();
        w.prefs().SetString("USING_PET_ID", "pet_turtle");
        w.prefs().SetInt("PET_UNLOCKEDpet_turtle", 1);
        std::string error;
        ASSERT_TRUE(w->Scenes().LoadScene("Map 0", &error)) << error;
        w->CreateObject("DataManager")->AddComponent<DataManager>();
        for (int i = 0; i < 120 && !pet; ++i) {
            w.Step();
            for (engine::GameObject* r : w->AllRoots())
                if (auto* m = r->GetComponentInChildren<PetManager>()) pet = m->CurrentPet();
        }
        ASSERT_NE(pet, nullptr);
        walker = w->CreateObject("Walker");
        walker->transform().SetPosition(pet->transform().Position() + glm::vec3(0, 0, 2));
        pet->SetFollowTarget(walker);
    }

    struct Sample {
        float distance;
        float height; // pet above (+) or below the walker
        bool inSea;
        PetAnimationState state;
    };

    /// Walks from `from` to `to` at `speed`, sampling after the first second of the leg.
    std::vector<Sample> Walk(glm::vec3 from, glm::vec3 to, float speed) {
        std::vector<Sample> out;
        const float length = glm::distance(from, to);
        const int frames = static_cast<int>(length / speed / w.FrameDelta());
        for (int i = 0; i <= frames; ++i) {
            walker->transform().SetPosition(from + (to - from) * (float(i) / float(std::max(frames, 1))));
            const glm::vec3 d = walker->transform().Position() - pet->transform().Position();
            w.Step();
            if (float(i) * w.FrameDelta() < 1.0f) continue;
            PetAnimator* a = pet->animator.Get();
            out.push_back({glm::length(glm::vec2(d.x, d.z)), -d.y, pet->IsInSea(),
                           a ? a->CurrentState() : PetAnimationState::Locomotion});
        }
        return out;
    }

    engine::test::TestWorld w;
    Pet* pet = nullptr;
    engine::GameObject* walker = nullptr;
};

using PetFollowing = PetFollowingFixture;

TEST_F(PetFollowing, KeepsItsDistanceBehindTheDiverOnLandAndInTheSea) {
    struct Leg {
        const char* name;
        glm::vec3 from, to;
        bool sea;
    };
    // Up the path to the pier, out along the pier, then a swim well past the navigation mesh.
    const Leg legs[] = {
        {"path", {2, 0.1f, -6.5f}, {20, 0.1f, -5.2f}, false},
        {"pier", {23, 0.15f, -3}, {39, 0.15f, -3}, false},
        {"sea", {48, -1.0f, -12}, {90, -1.0f, -14}, true},
    };
    const float range = pet->stopRange;
    for (const Leg& leg : legs) {
        // Start each leg with the pet close behind, as it is after the previous one.
        walker->transform().SetPosition(leg.from);
        pet->PlaceBehindTarget();
        const std::vector<Sample> samples = Walk(leg.from, leg.to, 10.0f);
        ASSERT_FALSE(samples.empty()) << leg.name;
        for (const Sample& s : samples) {
            EXPECT_GT(s.distance, range - 0.4f) << leg.name << ": ran into the diver";
            EXPECT_LT(s.distance, range + 1.5f) << leg.name << ": fell behind";
            EXPECT_LT(std::abs(s.height), 0.6f) << leg.name << ": not on the ground or sea surface";
            EXPECT_EQ(s.inSea, leg.sea) << leg.name;
            EXPECT_EQ(s.state, leg.sea ? PetAnimationState::Swim : PetAnimationState::Locomotion) << leg.name;
        }
        // Stopped, the pet settles at its distance.
        w.StepSeconds(1.5);
        const glm::vec3 d = walker->transform().Position() - pet->transform().Position();
        EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), range, 0.3f) << leg.name;
    }
}

TEST_F(PetFollowing, GoesThroughTheHallDoorAsTheDiverDidNotThroughTheWall) {
    // Along the front of the hall, in at the door close by its east post, then east along the
    // inside of the wall: going straight at the diver would cut through the post.
    const glm::vec3 path[] = {{2, 0.1f, -8.5f}, {-5, 0.1f, -8.5f}, {-5, 0.1f, -4.7f}, {2, 0.1f, -4.7f}};
    walker->transform().SetPosition(path[0]);
    pet->PlaceBehindTarget();
    w.Step();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(w.world());
    int throughWalls = 0;
    for (std::size_t leg = 1; leg < std::size(path); ++leg) {
        const glm::vec3 from = path[leg - 1], to = path[leg];
        const int frames = static_cast<int>(glm::distance(from, to) / 8.0f / w.FrameDelta());
        for (int i = 1; i <= frames; ++i) {
            walker->transform().SetPosition(from + (to - from) * (float(i) / float(frames)));
            w.Step();
            // Standing in a wall: a ray straight down onto the pet meets the wall first.
            engine::RaycastHit hit;
            if (physics.Raycast(pet->transform().Position() + glm::vec3(0, 3, 0), {0, -1, 0}, 3.0f, 1u, hit) &&
                hit.collider && hit.collider->gameObject().Name().rfind("Wall", 0) == 0)
                ++throughWalls;
        }
    }
    w.StepSeconds(1.5);
    EXPECT_EQ(throughWalls, 0);
    const glm::vec3 d = walker->transform().Position() - pet->transform().Position();
    EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), pet->stopRange, 0.3f);
    EXPECT_GT(pet->transform().Position().z, -5.1f) << "inside the hall";
}

TEST_F(PetFollowing, LeftFarBehindItIsPutBackBehindTheDiver) {
    walker->transform().SetPosition(pet->transform().Position() + glm::vec3(-35, 0, 0));
    w.Step(2);
    const glm::vec3 d = walker->transform().Position() - pet->transform().Position();
    EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), pet->stopRange + 0.5f);
}

} // namespace
