#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/core/Caller.h"

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace BrivoExtension::Common {
class RecylableObject;
}
class FishTank;
class IExhibitionVisitor;

/// A group of display tanks that visitors come to see. While any tank holds a fish it spawns
/// visitors at random intervals, lines them up on the queue positions and lets the head in
/// while fewer than `maxViewingCustomer` are inside.
class ExhibitionTankManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> queuePositions;
    std::vector<engine::Ref<engine::GameObject>> visitPositions;
    /// A pooled visitor (its object carries an IExhibitionVisitor).
    engine::Ref<BrivoExtension::Common::RecylableObject> botPrefab;
    engine::Ref<engine::GameObject> firstVisitPosition;
    int maxViewingCustomer = 3;
    BrivoExtension::Common::RandomDelayCaller caller;
    BrivoExtension::Common::RandomDelayCaller queueCaller;
    engine::Ref<engine::GameObject> spawnPosition;
    engine::Ref<engine::GameObject> goHomePosition;
    /// Tanks shown; every tank among the children is added when it wakes.
    std::vector<engine::Ref<FishTank>> tanks;

    bool HasLengendFish() const;
    /// Sends `customer` to the next free queue place and enqueues it.
    void Queue(IExhibitionVisitor& customer);
    /// Every queued visitor walks to the place of its index.
    void NextQueue();
    /// A random watch point, or null when there is none.
    engine::GameObject* GetRandomWatchPoint() const;
    engine::GameObject* FirstVisitPosition() const { return firstVisitPosition.Get(); }
    engine::GameObject* GoHomePosition() const { return goHomePosition.Get(); }

    std::size_t QueuingCount() const { return queuingCustomers.size(); }
    std::size_t VisitingCount() const { return visitingBots.size(); }
    /// The visitors let in and not yet gone home.
    const std::vector<engine::Ref<engine::Component>>& VisitingBots() const { return visitingBots; }
    /// The go-home handlers held, one per visitor ever spawned here.
    std::size_t GoHomeHandlerCount() const { return onGoHome_.size(); }

    void Awake() override;
    void Update() override;

private:
    void QueueCheck();
    void SpawnCheck();
    void OnGoHome(IExhibitionVisitor& visitor);
    void Prune();
    static IExhibitionVisitor* Visitor(const engine::Ref<engine::Component>& ref);

    std::deque<engine::Ref<engine::Component>> queuingCustomers;
    std::vector<engine::Ref<engine::Component>> visitingBots;
    std::unordered_map<std::uint64_t, engine::Subscription> onGoHome_;
};
