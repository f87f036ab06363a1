// The first map's shop as shipped: buyers come from the level at which their cap reaches the
// five the first payment waits for, and every point they use lies on the navigation mesh,
// reachable from the door and back out.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/Screen.h"
#include "src/aquarium/CashierDesk.h"
#include "src/aquarium/FishTank.h"
#include "src/npc/BuyerBot.h"
#include "src/npc/CashierBot.h"
#include "src/npc/CustomerManager.h"
#include "src/progress/LockedFeature.h"
#include "src/progress/MoneyEarnConditionUnlocker.h"
#include "tests/game/npc/ShippedMapFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Adds the shop's customer manager and its nearest cashier desk to the loaded map. The tests read
// everything else through these two pointers, so a shop without either stops in SetUp.
class ShippedShop : public ShippedMapFixture {
protected:
    void SetUp() override {
        ShippedMapFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the lookups below would run on a map that did not load.
        if (HasFatalFailure()) return;
        engine::GameObject* g = w->Find("Shop");
        ASSERT_NE(g, nullptr);
        manager = g->GetComponentInChildren<CustomerManager>(true);
        ASSERT_NE(manager, nullptr);
        desk = manager->GetNearestCashierDesk();
        ASSERT_NE(desk, nullptr);
    }
    /// Closest the walk from `from` to `to` comes to `point`, across the ground.
    float ClosestApproach(const glm::vec3& from, const glm::vec3& to, const glm::vec3& point) {
        // Measures to each straight stretch between neighbouring corners and keeps the smallest
        // distance. A result of 1e9 means nothing was measured (no path, or fewer than two
        // corners), and that also satisfies a greater-than check.
        engine::NavMeshPath path;
        if (!nav->CalculatePath(from, to, engine::NavArea::WalkableMask, path) || path.corners.empty()) return 1e9f;
        float best = 1e9f;
        const glm::vec2 p(point.x, point.z);
        for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
            const glm::vec2 a(path.corners[i].x, path.corners[i].z), b(path.corners[i + 1].x, path.corners[i + 1].z);
            const glm::vec2 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            // Projects the point onto the stretch and clamps to its ends. With a = (0,0), b =
            // (4,0) and p = (6,3), t is 24/16 = 1.5, clamped to 1, so the distance is taken to b:
            // about 3.6. Two equal corners would divide by zero, so t stays 0 and a itself is
            // measured.
            const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, glm::distance(a + ab * t, p));
        }
        return best;
    }
    // The first spawn position serves as the door in these tests; at() throws if the list is
    // empty.
    glm::vec3 Spawn() const { return manager->customerSpawnPositions.at(0)->transform().Position(); }
    glm::vec3 Home(const glm::vec3& from) const {
        return manager->GetNearestCustomerHomePosition(from)->transform().Position();
    }

    CustomerManager* manager = nullptr;
    CashierDesk* desk = nullptr;
};

} // namespace

TEST_F(ShippedShop, BuyersComeFromTheLevelWhoseCapFillsTheFirstPayment) {
    EXPECT_GE(desk->QueueCount(), CashierDesk::FIRST_CASH_CUSTOMER_NUM);
    // Both the level's cap and the number of queue places limit the buyers, so the smaller one has
    // to reach the payment count: a cap of 8 with 6 places counts as 6.
    const int capAtStart = std::min(CustomerManager::GetMaxCustomerByLevel(manager->startLevel), desk->QueueCount());
    EXPECT_GE(capAtStart, CashierDesk::FIRST_CASH_CUSTOMER_NUM)
        << "below five buyers at once the first payment could never come";
    ASSERT_NE(manager->customerPrefabs.Get(), nullptr);
    EXPECT_NE(desk->GetMoneyContainer(), nullptr);
    ASSERT_FALSE(manager->fishTankDatas.empty());
    for (const CustomerTankData& d : manager->fishTankDatas) {
        ASSERT_NE(d.Tank.Get(), nullptr);
        EXPECT_FALSE(d.Weights.empty()) << d.Tank->gameObject().Path();
    }
}

TEST_F(ShippedShop, TheCashierIsALockedFeatureAConditionHires) {
    engine::GameObject* g = w->Find("Shop");
    // The search must include inactive objects, because the cashier's own object is still inactive
    // before hiring, as checked below.
    CashierBot* cashier = g->GetComponentInChildren<CashierBot>(true);
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->Desk(), desk);
    LockedFeature* lock = cashier->GetComponent<LockedFeature>();
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->IsUnlocked());
    EXPECT_FALSE(cashier->gameObject().ActiveSelf());
    EXPECT_FALSE(desk->HasCashier());
    bool hired = false;
    // Compares by identity: one unlocker pointing at this very lock is enough, and those for other
    // features are passed over.
    for (MoneyEarnConditionUnlocker* u : g->GetComponentsInChildren<MoneyEarnConditionUnlocker>(true))
        hired = hired || u->feature.Get() == lock;
    EXPECT_TRUE(hired);
    ASSERT_NE(desk->CashierSlot(), nullptr);
    EXPECT_TRUE(Walkable(cashier->transform().Position(), desk->CashierSlot()->transform().Position()));
}

TEST_F(ShippedShop, EveryPointIsReachableFromTheDoorAndBack) {
    std::vector<engine::GameObject*> points;
    for (auto& q : desk->queuePositions)
        points.push_back(q.Get());
    for (auto& s : manager->customerSpawnPositions)
        points.push_back(s.Get());
    for (engine::GameObject* p : points) {
        ASSERT_NE(p, nullptr);
        const glm::vec3 at = p->transform().Position();
        EXPECT_TRUE(Walkable(Spawn(), at)) << p->Path() << " from the door";
        // The exit is chosen anew for each point, so different points may be tested against
        // different exits.
        EXPECT_TRUE(Walkable(at, Home(at))) << p->Path() << " to the nearest exit";
    }
}

TEST_F(ShippedShop, BuyersFindPlacesToStandByEachTank) {
    // The radius is read from the buyer prefab, so a change to its setting moves the sampled ring
    // too.
    const float range = manager->customerPrefabs->tankStandRange;
    for (const CustomerTankData& d : manager->fishTankDatas) {
        FishTank* tank = d.Tank.Get();
        ASSERT_NE(tank, nullptr);
        const glm::vec3 forward = tank->transform().Rotation() * glm::vec3(0, 0, 1);
        int reachable = 0;
        for (int degrees = 0; degrees < 360; degrees += 10) {
            // Turns the tank's forward direction about the vertical axis, so degrees count from
            // its front. For a forward of (0,0,1), 90 degrees gives (1,0,0). Steps of 10 make 36
            // directions, of which 9 are a quarter.
            const glm::vec3 dir = glm::angleAxis(glm::radians(float(degrees)), glm::vec3(0, 1, 0)) * forward;
            engine::NavMeshHit hit;
            // A direction with no mesh within the movers' snap distance is skipped, not failed;
            // only the total at the end decides.
            if (!nav->SamplePosition(tank->transform().Position() + dir * range, BotMover::kSnapDistance,
                                     engine::NavArea::WalkableMask, hit))
                continue;
            const glm::vec3 onMesh = hit.position;
            // Lying on the mesh is not enough, since the spot could be on a piece cut off from the
            // door or the exit.
            if (!Walkable(Spawn(), onMesh) || !Walkable(onMesh, Home(onMesh))) continue;
            ++reachable;
            // The cashier stands in a dead-end aisle: a buyer squeezing past would stick there.
            const glm::vec3 slot = desk->CashierSlot()->transform().Position();
            EXPECT_GT(ClosestApproach(Spawn(), onMesh, slot), 0.8f) << tank->gameObject().Path() << " at " << degrees;
            // The onward walk, from the tank to the last queue place, has to keep the same
            // clearance as the walk in.
            EXPECT_GT(ClosestApproach(onMesh, desk->queuePositions.back()->transform().Position(), slot), 0.8f);
        }
        EXPECT_GE(reachable, 9) << tank->gameObject().Path() << ": a quarter of the directions at least";
    }
}
