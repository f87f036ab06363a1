/*
 * Runs the visitor line for a group of fish tanks: it spawns pooled visitors, lines them up,
 * admits the head and forgets them when they go home. queueCaller paces the whole step in Update,
 * and caller additionally paces spawning. SpawnCheck doesn't enqueue the visitor; it hands it this
 * manager through Resetstate, and the visitor joins the line when Queue is called. Admission moves
 * its reference from queuingCustomers to visitingBots, and the go-home event removes it from
 * whichever list holds it.
 */
#include "src/aquarium/ExhibitionTankManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/IExhibitionVisitor.h"
#include "src/core/PoolObjects.h"

#include <algorithm>

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

void ExhibitionTankManager::Awake() {
    // Tanks may already be listed before waking, so each child is compared with the list to avoid
    // a duplicate.
    for (FishTank* t : gameObject().GetComponentsInChildren<FishTank>(true))
        if (std::none_of(tanks.begin(), tanks.end(), [t](const engine::Ref<FishTank>& r) { return r.Get() == t; }))
            tanks.emplace_back(t);
}

IExhibitionVisitor* ExhibitionTankManager::Visitor(const engine::Ref<engine::Component>& ref) {
    auto* bot = dynamic_cast<RecylableObject*>(ref.Get());
    // A visitor recycled or destroyed by someone else is no longer ours.
    if (!bot || !bot->IsAvailable()) return nullptr;
    return dynamic_cast<IExhibitionVisitor*>(bot);
}

bool ExhibitionTankManager::HasLengendFish() const {
    return std::any_of(tanks.begin(), tanks.end(), [](const engine::Ref<FishTank>& t) {
        FishTank* tank = t.Get();
        return tank && tank->FishCount() > 0;
    });
}

void ExhibitionTankManager::Queue(IExhibitionVisitor& customer) {
    if (!queuePositions.empty()) {
        // Read before the customer is appended, so the current size is its own index. With 4
        // positions and 6 already queued, min(6, 3) = 3, and latecomers share the last position.
        const std::size_t place = std::min(queuingCustomers.size(), queuePositions.size() - 1);
        if (engine::GameObject* p = queuePositions[place].Get()) customer.SetDestination(p->transform().Position());
    }
    queuingCustomers.emplace_back(&customer.AsComponent());
}

void ExhibitionTankManager::NextQueue() {
    for (std::size_t i = 0; i < queuingCustomers.size() && i < queuePositions.size(); ++i)
        if (IExhibitionVisitor* v = Visitor(queuingCustomers[i]))
            if (engine::GameObject* p = queuePositions[i].Get()) v->SetDestination(p->transform().Position());
}

engine::GameObject* ExhibitionTankManager::GetRandomWatchPoint() const {
    if (visitPositions.empty()) return nullptr;
    // The index stays valid because Range leaves out its upper bound.
    return visitPositions[static_cast<std::size_t>(engine::Random::Range(0, int(visitPositions.size())))].Get();
}

void ExhibitionTankManager::Update() {
    if (!queueCaller.Call()) return;
    QueueCheck();
    SpawnCheck();
}

void ExhibitionTankManager::Prune() {
    const std::size_t before = queuingCustomers.size();
    std::erase_if(queuingCustomers, [](const engine::Ref<engine::Component>& r) { return !Visitor(r); });
    std::erase_if(visitingBots, [](const engine::Ref<engine::Component>& r) { return !Visitor(r); });
    // Only a gap in the queue makes others walk up; visitors already inside hold no numbered
    // place.
    if (queuingCustomers.size() != before) NextQueue();
}

void ExhibitionTankManager::QueueCheck() {
    Prune();
    if (queuingCustomers.empty()) return;
    IExhibitionVisitor* head = Visitor(queuingCustomers.front());
    // A head that isn't ready holds up the whole line, since nobody behind it is considered.
    if (!head || !head->CanInteraction()) return;
    if (static_cast<int>(visitingBots.size()) >= maxViewingCustomer) return;
    // Copied before pop_front, which destroys the element.
    engine::Ref<engine::Component> ref = queuingCustomers.front();
    queuingCustomers.pop_front();
    visitingBots.push_back(ref);
    // Both lists are already updated here, so a go-home event raised during StartVisit finds the
    // visitor in visitingBots.
    head->StartVisit();
    NextQueue();
}

void ExhibitionTankManager::SpawnCheck() {
    if (!HasLengendFish()) return;
    // Without queue positions this holds from the start (0 >= 0), so nothing is spawned.
    if (queuingCustomers.size() >= queuePositions.size()) return;
    // Asked last, so the spawn timer is polled only while a tank has fish and the line has room.
    if (!caller.Call()) return;
    PoolObjects* pools = PoolObjects::Ins();
    if (!pools || !botPrefab) {
        engine::Log::Warningf("{}: no pool or visitor template", gameObject().Path());
        return;
    }
    engine::Transform* at = spawnPosition ? &spawnPosition->transform() : &transform();
    RecylableObject* bot = pools->SpawnObject(botPrefab.Get(), at);
    auto* visitor = dynamic_cast<IExhibitionVisitor*>(bot);
    if (!visitor) {
        engine::Log::Warningf("{}: the visitor template is not a visitor", gameObject().Path());
        if (bot) bot->Recyle();
        return;
    }
    // One handler per visitor: a pooled visitor back for another visit replaces its old one.
    onGoHome_[bot->gameObject().InstanceId()] =
        visitor->GoHomeEvent().Subscribe([this](IExhibitionVisitor& v) { OnGoHome(v); });
    // Comes after the subscription, so a go-home event raised during the reset is heard.
    visitor->Resetstate(*this);
}

void ExhibitionTankManager::OnGoHome(IExhibitionVisitor& visitor) {
    engine::Component* c = &visitor.AsComponent();
    // The lists hold component references, so the visitor is matched by its component's address.
    std::erase_if(visitingBots, [c](const engine::Ref<engine::Component>& r) { return r.Get() == c; });
    const std::size_t before = queuingCustomers.size();
    std::erase_if(queuingCustomers, [c](const engine::Ref<engine::Component>& r) { return r.Get() == c; });
    if (queuingCustomers.size() != before) NextQueue();
}
