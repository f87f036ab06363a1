/*
 * Provides a fake walking agent and a fixture with a one-tank exhibition for testing visitors.
 * `FakeAgent` sits behind the `IBotAgent` interface: bot code gives it a destination and it moves
 * a little each frame, with no path search. `NpcFixture` registers the types, starts the world
 * systems, builds the visitor and money templates and then the exhibition that refers to them.
 * Tests stock the tank through the preferences, step the world, and inspect visitors, money piles
 * and collected log lines. With `realNav` the visitor gets the engine's agent, and a floor is
 * baked before the exhibition is built.
 */
#pragma once

#include "app/TypeCatalog.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/tween/TweenRunner.h"
#include "src/aquarium/ExhibitionTankManager.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/MoneyProduct.h"
#include "src/core/PoolObjects.h"
#include "src/core/Transformer.h"
#include "src/data/DataIdentifier.h"
#include "src/npc/BotMover.h"
#include "src/npc/CustomerAnimator.h"
#include "src/npc/IBotAgent.h"
#include "src/npc/VisitorBot.h"
#include "src/npc/VisitorStates.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace npc_test {

/// A stand-in for the crowd agent: walks straight at `speed` over a rectangular "mesh"
/// (|x|, |z| ≤ half), which is all the bot logic needs to see.
class FakeAgent : public engine::Behaviour, public IBotAgent {
public:
    float half = 20.0f;
    /// Zero freezes the agent where it stands.
    float speed = 3.5f;
    float stopping = 0.3f;
    bool hasDestination = false;
    glm::vec3 destination{0.0f};
    // Counts accepted destinations only, and is not reset when the agent is disabled.
    int destinationsSet = 0;

    // The base class must be named in these two calls; without it each override would call itself
    // for ever.
    bool IsActiveAndEnabled() const override { return Behaviour::IsActiveAndEnabled(); }
    void SetEnabled(bool on) override { Behaviour::SetEnabled(on); }
    bool SetDestination(const glm::vec3& target) override {
        // A disabled agent refuses and keeps its fields as they were, so callers have to look at
        // the result.
        if (!IsActiveAndEnabled()) return false;
        destination = target;
        hasDestination = true;
        ++destinationsSet;
        return true;
    }
    glm::vec3 Velocity() const override { return velocity_; }
    float Speed() const override { return speed; }
    void SetSpeed(float v) override { speed = v; }
    float Acceleration() const override { return 12.0f; }
    void SetAcceleration(float) override {}
    float AngularSpeed() const override { return angular_; }
    void SetAngularSpeed(float v) override { angular_ = v; }
    float StoppingDistance() const override { return stopping; }
    void SetStoppingDistance(float v) override { stopping = v; }
    bool SamplePosition(const glm::vec3& p, float maxDistance, glm::vec3& out) const override {
        // The nearest point of the square, at height 0. With `half` 20, a point at x = 23 and z =
        // 0 becomes x = 20, which is 3 away and so fails for a `maxDistance` of 2. Height does not
        // count, and `out` is left alone on failure.
        const glm::vec3 c(std::clamp(p.x, -half, half), 0.0f, std::clamp(p.z, -half, half));
        if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(c.x, c.z)) > maxDistance) return false;
        out = c;
        return true;
    }
    bool Raycast(const glm::vec3&, const glm::vec3&, glm::vec3&) const override { return false; }

    void OnDisable() override {
        // A recycled agent must not set off for the target of its previous use, so it stands still
        // until `SetDestination` is called again.
        hasDestination = false;
        velocity_ = glm::vec3(0.0f);
    }
    void Update() override {
        velocity_ = glm::vec3(0.0f);
        if (!hasDestination) return;
        const glm::vec3 to = destination - transform().Position();
        const float d = glm::length(glm::vec2(to.x, to.z));
        // The floor of 0.01 keeps `d` above zero for the divisions below, even when `stopping` is
        // 0.
        if (d <= std::max(stopping, 0.01f)) return;
        const float dt = engine::Time::DeltaTime();
        // Capped at the distance left, so a long frame can't overshoot. At speed 3.5 and 0.02 s a
        // frame, a step is 0.07: from 0.35 away the agent moves to 0.28 and then stops, being
        // within 0.3.
        const float step = std::min(speed * dt, d);
        // With the game paused `dt` is 0; the check avoids a division by zero and gives zero
        // velocity.
        velocity_ = glm::vec3(to.x, 0, to.z) / d * (dt > 0 ? step / dt : 0.0f);
        transform().SetPosition(transform().Position() + glm::vec3(to.x, 0, to.z) / d * step);
    }

private:
    glm::vec3 velocity_{0.0f};
    float angular_ = 540.0f;
};

/// An exhibition of one stocked tank with 4 queue places and 4 watch points, a pooled visitor
/// walking with the fake agent (or, with `realNav`, with the engine's agent on a baked floor).
class NpcFixture : public ::testing::Test {
protected:
    explicit NpcFixture(bool realNav = false) : realNav_(realNav) {
        game::RegisterAllTypes();
        // Pooled copies are made through the registry: the stub must be known to it.
        engine::RegisterComponent<FakeAgent>("FakeAgent")
            .Field("half", &FakeAgent::half)
            .Field("speed", &FakeAgent::speed)
            .Field("stopping", &FakeAgent::stopping);
        engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
        engine::AnimatorController::SetContentRoot(AQUARIUM_CONTENT_DIR);
        engine::TweenRunner::Of(w.world());
        engine::AnimationSystem::Of(w.world());
        if (realNav) {
            engine::NavGeometry floor;
            floor.AddQuad({-20, -20}, {20, 20}, 0.0f, engine::NavArea::Walkable);
            engine::NavMeshSettings s;
            s.agentRadius = 0.35f;
            s.cellSize = 0.25f;
            s.tileSize = 32;
            // EXPECT is used since a failing ASSERT returns from the function in a way a
            // constructor does not allow.
            EXPECT_TRUE(engine::NavMeshWorld::Of(w.world()).Bake(floor, s));
        }
        logListener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view m) { logs.emplace_back(m); });
        w->CreateObject("PoolObjects")->AddComponent<BrivoExtension::Common::PoolObjects>();
        BuildTemplates();
        BuildExhibition();
    }
    // The listener captures `this`, so it must go before the fixture does. `logs` is also
    // destroyed before `w`, being declared later, and a listener still in place could write into
    // it while the world shuts down.
    ~NpcFixture() override { engine::Log::RemoveListener(logListener_); }

    void BuildTemplates() {
        pileTemplate = std::make_unique<engine::GameObject>("Money Pile");
        pileTemplate->AddComponent<BrivoExtension::Common::Transformer>();
        pileTemplate->AddComponent<MoneyProduct>()->value = 100;
        bareModel = std::make_unique<engine::GameObject>("Bare Model");
        bareModel->AddComponent<CustomerAnimator>();
        visitorTemplate = std::make_unique<engine::GameObject>("Visitor");
        if (realNav_) {
            // Set to the figures `FakeAgent` reports by default (speed 3.5, stopping distance 0.3,
            // acceleration 12, turning 540), so both kinds of visitor are tuned alike. The radius
            // matches the one the floor is baked for.
            auto* a = visitorTemplate->AddComponent<engine::NavMeshAgent>();
            a->SetRadius(0.35f);
            a->SetHeight(1.8f);
            a->SetAcceleration(12.0f);
            a->SetAngularSpeed(540.0f);
            a->SetStoppingDistance(0.3f);
            a->SetSpeed(3.5f);
        } else {
            visitorTemplate->AddComponent<FakeAgent>();
        }
        visitorTemplate->AddComponent<BotMover>()->targetSpeed = 3.5f;
        auto* v = visitorTemplate->AddComponent<VisitorBot>();
        v->Caller.timeDelayMin = 0.5f;
        v->Caller.timeDelayMax = 1.0f;
        v->models.emplace_back(bareModel.get());
        v->moneyPrefab.Reset(pileTemplate->GetComponent<MoneyProduct>());
    }

    engine::GameObject* Node(const std::string& name, engine::GameObject* parent, const glm::vec3& at) {
        engine::GameObject* g = w->CreateObject(name, parent);
        g->transform().SetPosition(at);
        return g;
    }

    void BuildExhibition() {
        engine::GameObject* g = w->CreateObject("Exhibition");
        // Kept inactive until the points, prefab and timings are in place; the tank is its child
        // and wakes with it.
        g->SetActive(false);
        exhibition = g->AddComponent<ExhibitionTankManager>();
        engine::GameObject* t = w->CreateObject("Tank", g);
        t->AddComponent<DataIdentifier>()->UniqueID = "tank";
        tank = t->AddComponent<FishTank>();
        tank->defaultUnlocked = true;
        tank->upLevel = false;
        for (int i = 0; i < 4; ++i)
            exhibition->queuePositions.emplace_back(Node("Queue", g, {0, 0, -4.0f - float(i)}));
        for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
            exhibition->visitPositions.emplace_back(Node("Visit", g, {x, 0, 6}));
        exhibition->firstVisitPosition.Reset(Node("First", g, {0, 0, 2}));
        exhibition->spawnPosition.Reset(Node("Spawn", g, {0, 0, -12}));
        exhibition->goHomePosition.Reset(Node("Home", g, {0, 0, -14}));
        exhibition->botPrefab.Reset(visitorTemplate->GetComponent<VisitorBot>());
        exhibition->maxViewingCustomer = 3;
        exhibition->caller.timeDelayMin = 4.0f;
        exhibition->caller.timeDelayMax = 8.0f;
        exhibition->queueCaller.timeDelayMin = 0.5f;
        exhibition->queueCaller.timeDelayMax = 1.0f;
        g->SetActive(true);
    }

    // Writes the saved count for the ID given to the tank in `BuildExhibition`. The tank takes its
    // stock from the save as it starts, so call this before the first step.
    void Stock(int fish) { w.prefs().SetInt(std::string(FishTank::kFishCountKey) + "tank", fish); }

    /// Visitors handed out by the pool (live or recycled), in order of creation.
    std::vector<VisitorBot*> Visitors() {
        std::vector<VisitorBot*> out;
        for (engine::GameObject* r : w->AllRoots())
            for (VisitorBot* v : r->GetComponentsInChildren<VisitorBot>(true))
                out.push_back(v);
        return out;
    }
    // Unlike `Visitors`, leaves out piles that are back in the pool.
    std::vector<MoneyProduct*> Piles() {
        std::vector<MoneyProduct*> out;
        for (engine::GameObject* r : w->AllRoots())
            for (MoneyProduct* p : r->GetComponentsInChildren<MoneyProduct>(true))
                if (p->IsAvailable()) out.push_back(p);
        return out;
    }

    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / w.FrameDelta());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }
    bool Logged(const std::string& part) const {
        // Searches the messages gathered since the constructor added the listener, by plain
        // case-sensitive substring.
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    engine::test::TestWorld w;
    std::unique_ptr<engine::GameObject> pileTemplate, bareModel, visitorTemplate;
    ExhibitionTankManager* exhibition = nullptr;
    FishTank* tank = nullptr;
    std::vector<std::string> logs;

private:
    bool realNav_;
    int logListener_ = -1;
};

} // namespace npc_test
