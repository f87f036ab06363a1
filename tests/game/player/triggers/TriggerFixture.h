/*
 * Supplies the world, the player and the volumes that the trigger tests share, along with a
 * component that records player notifications. The player is parked far from the origin, so
 * volumes built there start out empty. A test then moves the player and steps the world, since
 * overlaps change only in the physics step. Zones write to one common log, which therefore shows
 * the order of notifications across objects as well as within one.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenRunner.h"
#include "src/player/Player.h"
#include "src/player/PlayerTriggerDispatcher.h"
#include "src/player/triggers/IPlayerEnterTrigger.h"
#include "src/player/triggers/IPlayerExitTrigger.h"
#include "src/player/triggers/IPlayerStayTrigger.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

constexpr int kPlayerLayer = 8;
constexpr int kPlayerOnlyLayer = 14;

/// Writes "<object> enter|stay|exit" for each player notification its object gets.
class RecordingZone : public engine::Behaviour,
                      public IPlayerEnterTrigger,
                      public IPlayerStayTrigger,
                      public IPlayerExitTrigger {
public:
    // Not owned. It must be set before the first notification arrives, which Zone does right after
    // adding the component.
    std::vector<std::string>* log = nullptr;
    std::vector<double> stayTimes;
    // Optional action run inside the stay notification, after it has been logged. It lets a test
    // remove or disable another zone in the middle of a pass.
    std::function<void()> onStay;

    void OnPlayerEnter(Player&) override { Write("enter"); }
    void OnPlayerExit(Player&) override { Write("exit"); }
    void OnPlayerStay(Player&) override {
        // Kept in game time, so the gaps between entries can be compared with the dispatcher's
        // delay.
        stayTimes.push_back(engine::Time::GameTime());
        Write("stay");
        if (onStay) onStay();
    }

private:
    void Write(const char* what) { log->push_back(gameObject().Name() + " " + what); }
};

/// A world with physics and tweens, a bare player (tagged, on the player layer, with the
/// dispatcher) and trigger volumes on the player-only layer.
class TriggerFixture : public ::testing::Test {
protected:
    TriggerFixture() {
        engine::GameObject* g = w->CreateObject("Player");
        g->SetTag("Player");
        g->SetLayer(kPlayerLayer);
        g->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        player = g->AddComponent<Player>();
        dispatcher = g->AddComponent<PlayerTriggerDispatcher>();
        w.Step(); // the player places itself at start
        // Has to come after the step above, or the player's own placement at start would override
        // it.
        MovePlayer({50, 0, 0});
        w.Step();
    }

    /// A trigger volume one unit across (or `size`) at `at`.
    engine::GameObject* Volume(const std::string& name, glm::vec3 at, float size = 1.0f) {
        engine::GameObject* g = w->CreateObject(name);
        g->SetLayer(kPlayerOnlyLayer);
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->size = glm::vec3(size);
        box->isTrigger = true;
        return g;
    }
    RecordingZone* Zone(const std::string& name, glm::vec3 at, float size = 1.0f) {
        auto* z = Volume(name, at, size)->AddComponent<RecordingZone>();
        z->log = &log;
        return z;
    }
    // Changes the transform only; enter and exit follow in a later step.
    void MovePlayer(glm::vec3 at) { player->transform().SetPosition(at); }
    // Sends one movement input without changing the position here. Stay notifications are held
    // back until the first such input.
    void Walk() { player->OnChangeMovementInput({1.0f, 0.0f}); }
    // Returns the entries so far and leaves the log empty, so each phase of a test sees only its
    // own.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    double Now() { return w->Clock().time; }

    // Declared before the physics and tween references, because members are initialised in this
    // order and both are looked up from this world.
    engine::test::TestWorld w;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(w.world());
    engine::TweenRunner& tweens = engine::TweenRunner::Of(w.world());
    Player* player = nullptr;
    PlayerTriggerDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
};
