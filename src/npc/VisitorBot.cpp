/*
 * Runs a visitor's trip from pool to pool: Resetstate prepares a body and enters the queue state,
 * StartVisit moves on to viewing, and GoHome or OnStuck ends the visit. The state machine made in
 * Init carries the behaviour, so Init must come before the calls that change state. goingHome_ and
 * VisitingPoint belong to one trip and are cleared at its start.
 */
#include "src/npc/VisitorBot.h"

#include "engine/core/Log.h"
#include "src/aquarium/ExhibitionTankManager.h"
#include "src/aquarium/MoneyProduct.h"
#include "src/aquarium/ShoppingTank.h"
#include "src/core/PoolObjects.h"
#include "src/npc/VisitorStates.h"

using BrivoExtension::Common::PoolObjects;

void VisitorBot::Init() {
    CustomerBot::Init();
    stateMachine = std::make_unique<BrivoExtension::Common::StateMachine<VisitorBot>>(this);
}

void VisitorBot::Resetstate(ExhibitionTankManager& exhibition) {
    Manager.Reset(&exhibition);
    goingHome_ = false;
    // Gives up the last trip's point, which HeldByAnother would otherwise still report as taken.
    VisitingPoint.Reset();
    ResetStates();
    // Visitors buy nothing: a body model's hand-held tank stays hidden.
    if (engine::GameObject* m = currentModel.Get())
        if (ShoppingTank* t = m->GetComponentInChildren<ShoppingTank>(true)) t->gameObject().SetActive(false);
    // The agent was just switched on: the target is where the visitor now stands.
    targetMove = transform().Position();
    stateMachine->ChangeState<VisitorQueingState>();
}

void VisitorBot::StartVisit() {
    stateMachine->ChangeState<VisitorViewingState>();
}

bool VisitorBot::HeldByAnother(const ExhibitionTankManager& exhibition, const engine::GameObject& point) const {
    for (const auto& ref : exhibition.VisitingBots()) {
        const auto* other = dynamic_cast<const VisitorBot*>(ref.Get());
        if (other && other != this && other->VisitingPoint.Get() == &point) return true;
    }
    return false;
}

bool VisitorBot::PickWatchPoint() {
    ExhibitionTankManager* m = GetManager();
    if (!m) return false;
    // An unreachable point uses up a draw too. With three draws, the first two pass over held
    // points and the third takes even a held one if it can be reached.
    for (int i = 0; i < kWatchPointDraws; ++i) {
        engine::GameObject* p = m->GetRandomWatchPoint();
        if (!p) return false;
        // Two visitors sent to one point push each other about and neither ever starts watching:
        // a point another visitor holds is drawn again while draws are left.
        if (i + 1 < kWatchPointDraws && HeldByAnother(*m, *p)) continue;
        if (!Bot::SetDestination(p->transform().Position())) continue;
        VisitingPoint.Reset(p);
        return true;
    }
    engine::Log::Warningf("{}: no reachable watch point", gameObject().Path());
    return false;
}

void VisitorBot::GoHome() {
    // A repeated call must not enter the go-home state again.
    if (goingHome_) return;
    goingHome_ = true;
    stateMachine->ChangeState<VisitorGoHomeState>();
}

void VisitorBot::SpawnMoney() {
    PoolObjects* pools = PoolObjects::Ins();
    if (!pools || !moneyPrefab) {
        engine::Log::Warningf("{}: no pool or money template", gameObject().Path());
        return;
    }
    auto* pile = pools->SpawnObject(moneyPrefab.Get(), transform().Position(), nullptr);
    if (!pile) return;
    // Only the visitor's yaw is passed on, so the pile does not take over a tilt.
    pile->Init(transform().Position(), glm::vec3(0.0f, transform().EulerAngles().y, 0.0f));
    pile->SetValue(kMoneyPerWatch);
}

void VisitorBot::OnStuck() {
    engine::Log::Warningf("{}: made no progress for {:.0f} s; sent home", gameObject().Path(), stuckSeconds);
    if (!goingHome_) {
        // Set before the event, so a GoHome call from a handler returns at once.
        goingHome_ = true;
        OnGoHome(*this);
    }
    Recyle();
}

void VisitorBot::Recyle() {
    // A visitor already back in the pool gets no further move order.
    if (IsAvailable()) {
        if (BotMover* m = GetMover()) m->StopMove();
    }
    CustomerBot::Recyle();
}
