#pragma once

#include "engine/event/Event.h"
#include "src/aquarium/IExhibitionVisitor.h"
#include "src/npc/CustomerBot.h"

class ExhibitionTankManager;
class MoneyProduct;

/// A visitor of an exhibition: queues, is let in, watches at three to five watch points,
/// leaves a money pile after each watch and walks home to the pool.
class VisitorBot : public CustomerBot<VisitorBot>, public IExhibitionVisitor {
public:
    static constexpr int kMoneyPerWatch = 100;
    /// Watch points drawn before a visit gives up on finding one it can reach.
    static constexpr int kWatchPointDraws = 6;

    engine::Ref<MoneyProduct> moneyPrefab;
    engine::Ref<engine::GameObject> VisitingPoint;
    engine::Ref<ExhibitionTankManager> Manager;
    engine::Event<IExhibitionVisitor&> OnGoHome;

    ExhibitionTankManager* GetManager() const { return Manager.Get(); }
    /// Picks a watch point the visitor can walk to; false when none of them is reachable.
    bool PickWatchPoint();
    /// Whether another visitor of the exhibition is at, or on its way to, `point`.
    bool HeldByAnother(const ExhibitionTankManager& exhibition, const engine::GameObject& point) const;
    /// Starts for home (once per visit).
    void GoHome();
    bool IsGoingHome() const { return goingHome_; }
    void SpawnMoney();

    void Resetstate(ExhibitionTankManager& exhibition) override;
    void StartVisit() override;
    bool CanInteraction() override { return Bot::CanInteraction(); }
    void SetDestination(const glm::vec3& position) override { Bot::SetDestination(position); }
    engine::Event<IExhibitionVisitor&>& GoHomeEvent() override { return OnGoHome; }
    engine::Component& AsComponent() override { return *this; }

    void Recyle() override;

protected:
    void Init() override;
    void OnStuck() override;

private:
    friend class VisitorGoHomeState;
    bool goingHome_ = false;
};
