/*
 * Builds a small working shop in a test world and offers helpers to drive it. The constructor
 * makes the templates first, then the player, tanks, desk, customer manager and cashier, because
 * later steps take pointers to what earlier ones made. Tests then set the level through the
 * preferences, stock tanks and step frames until a condition holds, while the shop's own
 * components move buyers from door to tank to desk and home. World objects are held by raw
 * pointers and belong to the world; the templates belong to the fixture.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/aquarium/CashierDesk.h"
#include "src/aquarium/MoneyContainer.h"
#include "src/aquarium/ShoppingTank.h"
#include "src/data/DataManager.h"
#include "src/game/AquariumManager.h"
#include "src/marine/Fish.h"
#include "src/npc/BuyerBot.h"
#include "src/npc/BuyerStates.h"
#include "src/npc/CashierBot.h"
#include "src/npc/CustomerManager.h"
#include "src/player/Player.h"
#include "src/player/PlayerTrigger.h"
#include "src/progress/LockedFeature.h"
#include "tests/game/npc/NpcFixture.h"

namespace npc_test {

/// A shop on the stub agent's flat square: two tanks of different kinds at the back (B locked), a desk with
/// `queueSlots` queue places and its money container in front, a customer manager spawning at
/// the door, and a locked cashier. The player stands wherever a test puts it (`PlayerAtDesk`).
class BuyerFixture : public ::testing::Test {
protected:
    // The set-up sits in the constructor so that a derived fixture can choose the queue length in
    // its base initialiser. A test body starts with one frame already run.
    explicit BuyerFixture(int queueSlots = 6) {
        game::RegisterAllTypes();
        engine::RegisterComponent<FakeAgent>("FakeAgent")
            .Field("half", &FakeAgent::half)
            .Field("speed", &FakeAgent::speed)
            .Field("stopping", &FakeAgent::stopping);
        engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
        engine::TweenRunner::Of(w.world());
        engine::AnimationSystem::Of(w.world());
        w->CreateObject("PoolObjects")->AddComponent<BrivoExtension::Common::PoolObjects>();
        clownfish = Kind("clownfish", 30);
        tang = Kind("blue_tang", 50);
        BuildTemplates();
        BuildPlayer();
        tankA = Tank("Tank A", clownfish, {-8, 0, 8});
        tankB = Tank("Tank B", tang, {8, 0, 8}, false);
        BuildDesk(queueSlots);
        BuildManager();
        BuildCashier();
        // Tanks set up from the save and features show or hide in the first frame.
        w.Step();
    }

    static std::shared_ptr<MarinerData> Kind(const std::string& id, int price) {
        auto d = std::make_shared<MarinerData>();
        d->ID = id;
        d->Name = id;
        d->Price = price;
        return d;
    }

    void BuildTemplates() {
        fishTemplate = std::make_unique<engine::GameObject>("Fish");
        fishTemplate->AddComponent<Fish>();
        fishTemplate->AddComponent<BrivoExtension::Common::Transformer>();
        pileTemplate = std::make_unique<engine::GameObject>("Money Stack");
        pileTemplate->AddComponent<BrivoExtension::Common::Transformer>();
        pileTemplate->AddComponent<MoneyProduct>();
        bodyModel = std::make_unique<engine::GameObject>("Body");
        bodyModel->AddComponent<CustomerAnimator>();
        auto* hand = new engine::GameObject("Shopping Tank");
        bodyModel->AddChild(std::unique_ptr<engine::GameObject>(hand));
        hand->transform().SetLocalPosition({0, 0.8f, 0.35f});
        hand->AddComponent<ShoppingTank>();
        buyerTemplate = std::make_unique<engine::GameObject>("Buyer");
        buyerTemplate->AddComponent<FakeAgent>();
        buyerTemplate->AddComponent<BotMover>()->targetSpeed = 3.5f;
        auto* cash = new engine::GameObject("Cash Position");
        buyerTemplate->AddChild(std::unique_ptr<engine::GameObject>(cash));
        auto* b = buyerTemplate->AddComponent<BuyerBot>();
        b->Caller.timeDelayMin = 0.3f;
        b->Caller.timeDelayMax = 0.6f;
        b->models.emplace_back(bodyModel.get());
        b->cashPosition.Reset(cash);
        b->tankStandRange = 2.0f;
        b->waitForFishSeconds = 3.0f;
    }

    void BuildPlayer() {
        engine::GameObject* am = w->CreateObject("AquariumManager");
        // Switched off while its references are filled in, so nothing that runs on activation can
        // find a missing prefab or player.
        am->SetActive(false);
        auto* manager = am->AddComponent<AquariumManager>();
        manager->fishPrefab.Reset(fishTemplate->GetComponent<Fish>());
        engine::GameObject* p = w->CreateObject("Player");
        p->SetTag("Player");
        // Far from the cash point at (3, 0, -6), so the player counts as being at the desk just
        // when a test says so with `PlayerAtDesk`.
        p->transform().SetPosition({15, 0, 15});
        playerCollider = p->AddComponent<engine::BoxCollider>();
        player = p->AddComponent<Player>();
        manager->player.Reset(p);
        am->SetActive(true);
    }

    FishTank* Tank(const std::string& name, std::shared_ptr<MarinerData> kind, const glm::vec3& at,
                   bool unlocked = true) {
        engine::GameObject* g = w->CreateObject(name);
        g->SetActive(false);
        g->transform().SetPosition(at);
        // The ID is built from the name, for example "idTank A", so two tanks in one test need
        // different names to keep their saved data apart.
        g->AddComponent<DataIdentifier>()->UniqueID = "id" + name;
        auto* tank = g->AddComponent<FishTank>();
        tank->SetData(std::move(kind));
        tank->defaultUnlocked = unlocked;
        tank->upLevel = false;
        g->SetActive(true);
        return tank;
    }

    engine::GameObject* Node(const std::string& name, engine::GameObject* parent, const glm::vec3& at) {
        engine::GameObject* g = w->CreateObject(name, parent);
        // `at` is a world position, so the parent has to be in its final place before its nodes
        // are made.
        g->transform().SetPosition(at);
        return g;
    }

    void BuildDesk(int queueSlots) {
        engine::GameObject* g = w->CreateObject("Desk");
        g->SetActive(false);
        g->transform().SetPosition({0, 0, -6});
        desk = g->AddComponent<CashierDesk>();
        // Places run from the desk towards the tanks, 1.2 apart: six of them stand at z = -5,
        // -3.8, -2.6, -1.4, -0.2 and 1.
        for (int i = 0; i < queueSlots; ++i)
            desk->queuePositions.emplace_back(Node("Queue", g, {0, 0, -5.0f + 1.2f * float(i)}));
        desk->cashierSlot.Reset(Node("Cashier Slot", g, {0, 0, -7.5f}));
        engine::GameObject* point = Node("Cash Point", g, {3, 0, -6});
        point->AddComponent<engine::BoxCollider>()->isTrigger = true;
        desk->trigger.Reset(point->AddComponent<PlayerTrigger>());
        engine::GameObject* c = Node("Money Container", g, {6, 0, -6});
        c->AddComponent<DataIdentifier>()->UniqueID = "container";
        container = c->AddComponent<MoneyContainer>();
        container->productPrefab.Reset(pileTemplate->GetComponent<MoneyProduct>());
        container->defaultMoney = 0;
        desk->moneyContainer.Reset(container);
        g->SetActive(true);
    }

    void BuildManager() {
        engine::GameObject* g = w->CreateObject("Customer Manager");
        g->SetActive(false);
        manager = g->AddComponent<CustomerManager>();
        manager->startLevel = 1;
        manager->customerPrefabs.Reset(buyerTemplate->GetComponent<BuyerBot>());
        manager->customerSpawnPositions.emplace_back(Node("Spawn", g, {0, 0, -15}));
        manager->customerHomePositions.emplace_back(Node("Home West", g, {-4, 0, -16}));
        manager->customerHomePositions.emplace_back(Node("Home East", g, {4, 0, -16}));
        // Tank B is held back twice, by its lock and by weight 0. A test that wants buyers to
        // order blue tangs must unlock it and also give it a positive weight.
        manager->fishTankDatas.push_back({engine::Ref<FishTank>(tankA), {1}});
        manager->fishTankDatas.push_back({engine::Ref<FishTank>(tankB), {0}});
        manager->cashierDesk.Reset(desk);
        manager->caller.timeDelayMin = 0.5f;
        manager->caller.timeDelayMax = 1.0f;
        g->SetActive(true);
    }

    void BuildCashier() {
        engine::GameObject* g = w->CreateObject("Cashier");
        g->transform().SetPosition({-2, 0, -8});
        g->AddComponent<DataIdentifier>()->UniqueID = "cashier";
        g->AddComponent<FakeAgent>();
        g->AddComponent<BotMover>()->targetSpeed = 3.5f;
        cashierLock = g->AddComponent<LockedFeature>();
        cashier = g->AddComponent<CashierBot>();
        cashier->WorkingDesk.Reset(desk);
    }

    static void SetLevel(int level) {
        // The level is stored before the level-up is announced, so listeners that read it see the
        // new value.
        engine::Prefs().SetInt("LEVEL", level);
        DataManager::OnLevelUp();
    }
    /// Counted in and landed, ready to be taken.
    void Stock(FishTank* tank, int fish) {
        tank->BonusFish(fish);
        // The whole shop runs during this wait, so with the level already set buyers may spawn
        // before `Stock` returns.
        w.StepSeconds(FishTank::kJumpTime + 0.2);
    }
    /// The manager spawns nobody itself; its orders still work.
    void NoSpawning() { manager->startLevel = 1000; }
    // Raises the enter event by hand with the player's collider. The player's object does not
    // move, and no exit event is raised here.
    void PlayerAtDesk() { desk->trigger->OnTriggerEnter(*playerCollider); }

    // The search takes in inactive objects as well, so buyers sent back to the pool are found too
    // and have to be dropped by the `IsAvailable` check.
    std::vector<BuyerBot*> LiveBuyers() {
        std::vector<BuyerBot*> out;
        for (engine::GameObject* r : w->AllRoots())
            for (BuyerBot* b : r->GetComponentsInChildren<BuyerBot>(true))
                if (b->IsAvailable()) out.push_back(b);
        return out;
    }
    // A null or pooled buyer is in no state at all, so tests may ask about a buyer that has
    // already gone home. The cast also accepts classes derived from `S`.
    template <class S> static bool In(BuyerBot* b) {
        return b && b->IsAvailable() && dynamic_cast<S*>(b->Machine()->CurrentState) != nullptr;
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // `done` runs before each frame and once more after the last: at 0.25 s a frame, one
        // second gives four steps and up to five checks. A condition that already holds costs no
        // frame.
        const int frames = static_cast<int>(seconds / w.FrameDelta());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }

    // Declared first and therefore destroyed last, after the templates and kinds below.
    engine::test::TestWorld w;
    std::shared_ptr<MarinerData> clownfish, tang;
    std::unique_ptr<engine::GameObject> fishTemplate, pileTemplate, bodyModel, buyerTemplate;
    Player* player = nullptr;
    engine::BoxCollider* playerCollider = nullptr;
    FishTank* tankA = nullptr;
    FishTank* tankB = nullptr;
    CashierDesk* desk = nullptr;
    MoneyContainer* container = nullptr;
    CustomerManager* manager = nullptr;
    LockedFeature* cashierLock = nullptr;
    CashierBot* cashier = nullptr;
};

} // namespace npc_test
