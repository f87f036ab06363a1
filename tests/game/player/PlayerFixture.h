#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "tests/support/TestWorld.h"
#include <gtest/gtest.h>
#include <string>

namespace player_test {

constexpr int kPlayerLayer = 8;
constexpr int kSeaLayer = 11;
constexpr int kGroundLayer = 13;

/// A beach (ground, x < 0, top at y 0) meeting the sea (x > 0, surface at y -0.5), and a
/// diver-sized player built the way the map builds it.
class PlayerFixture : public ::testing::Test {
protected:
    engine::test::TestWorld w;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(w.world());
    engine::Input& input = engine::Input::Of(w.world());

    void Block(const std::string& name, const glm::vec3& min, const glm::vec3& max, int layer) {
        engine::GameObject* g = w->CreateObject(name);
        g->SetLayer(layer);
        g->transform().SetPosition((min + max) * 0.5f);
        g->AddComponent<engine::BoxCollider>()->size = max - min;
    }

    void BuildMap() {
        Block("Beach", {-40, -1, -20}, {0, 0, 20}, kGroundLayer);
        Block("Sea", {0, -1.5f, -20}, {40, -0.5f, 20}, kSeaLayer);
    }

    /// The player object stays inactive until Spawn so its fields can be set first, as a scene load does.
    engine::GameObject* MakePlayer(const glm::vec3& at) {
        root = w->CreateObject("Player");
        root->SetActive(false);
        root->SetTag("Player");
        root->SetLayer(kPlayerLayer);
        root->transform().SetPosition(at);
        cc = root->AddComponent<engine::CharacterController>();
        cc->center = {0, 1, 0};
        cc->skinWidth = 0.02f;
        mover = root->AddComponent<PlayerMover>();
        engine::GameObject* probe = w->CreateObject("Probe", root);
        probe->transform().SetLocalPosition({0, 0.3f, 0});
        checker = root->AddComponent<EnvirontmentChecker>();
        checker->raycastPoint.Reset(probe);
        player = root->AddComponent<Player>();
        return root;
    }

    void Spawn() { root->SetActive(true); }

    void Settle(int frames = 30) { w.Step(frames); }

    engine::GameObject* root = nullptr;
    engine::CharacterController* cc = nullptr;
    PlayerMover* mover = nullptr;
    EnvirontmentChecker* checker = nullptr;
    Player* player = nullptr;
};

} // namespace player_test
