/*
 * Drives a visitor through an exhibition: joining the queue, a loop of watch points, then the walk
 * out. Entering the viewing state sends the visitor to the entry point. Once it arrives,
 * HandleLogic alternates between turning towards a chosen watch point and finishing the watch
 * there, with money left after each one. When the planned watches are done or no point can be
 * picked, the visitor's GoHome is called, and the going-home state ends in Recyle.
 */
#include "src/npc/VisitorStates.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/aquarium/ExhibitionTankManager.h"
#include "src/npc/VisitorBot.h"

void VisitorQueingState::Enter() {
    if (ExhibitionTankManager* m = owner->GetManager()) m->Queue(*owner);
}

void VisitorViewingState::Enter() {
    // The integer range leaves out its upper bound, so this draws 3, 4 or 5 watches.
    maxTimeWatch = engine::Random::Range(3, 6);
    timeWatch = 0;
    isReachFirstPoint = false;
    isReachNewVisitPoint = false;
    ExhibitionTankManager* m = owner->GetManager();
    engine::GameObject* first = m ? m->FirstVisitPosition() : nullptr;
    if (first) owner->SetDestination(first->transform().Position());
}

void VisitorViewingState::NewWatchPoint() {
    isReachNewVisitPoint = false;
    if (!owner->PickWatchPoint()) owner->GoHome();
}

void VisitorViewingState::TurnToWatchPoint() {
    if (engine::GameObject* p = owner->VisitingPoint.Get()) owner->Rotate(p->transform().Rotation());
}

void VisitorViewingState::HandleLogic() {
    if (!owner->IsReachedTarget()) return;
    if (!isReachFirstPoint) {
        isReachFirstPoint = true;
        NewWatchPoint();
        return;
    }
    BotMover* mover = owner->GetMover();
    const bool moving = mover && mover->IsMoving();
    if (!moving) TurnToWatchPoint();
    if (isReachNewVisitPoint) {
        ChangeCheck();
        return;
    }
    engine::GameObject* p = owner->VisitingPoint.Get();
    // A watch needs the visitor both stopped and fully turned; until then TurnToWatchPoint keeps
    // rotating it on later ticks.
    if (!moving && p && owner->IsSameRotation(p->transform().Rotation())) StartWatching();
}

void VisitorViewingState::StartWatching() {
    lastTimeWatch = static_cast<float>(engine::Time::GameTime());
    isReachNewVisitPoint = true;
    if (BotMover* m = owner->GetMover()) m->StopMove();
    if (CustomerAnimator* a = owner->Animation()) a->Watch();
}

void VisitorViewingState::ChangeCheck() {
    if (engine::Time::GameTime() < lastTimeWatch + timeDelayChangeWatchPoint) return;
    // The delay alone is not enough: a watch animation still playing holds the visitor here, so
    // money and the next move wait for it.
    if (CustomerAnimator* a = owner->Animation(); a && a->IsWatching()) return;
    ++timeWatch;
    owner->SpawnMoney();
    if (timeWatch < maxTimeWatch)
        NewWatchPoint();
    else
        owner->GoHome();
}

void VisitorViewingState::FrameUpdate() {
    BotMover* mover = owner->GetMover();
    if (isReachFirstPoint && owner->IsReachedTarget() && !(mover && mover->IsMoving())) TurnToWatchPoint();
}

void VisitorGoHomeState::Enter() {
    ExhibitionTankManager* m = owner->GetManager();
    engine::GameObject* home = m ? m->GoHomePosition() : nullptr;
    // Bot's own version is called because it reports whether the walk could start; the visitor's
    // override drops that result.
    const bool walking = home && owner->Bot::SetDestination(home->transform().Position());
    owner->OnGoHome(*owner);
    // No way home (no exit, or none on the mesh): leave at once rather than stand forever.
    if (!walking) owner->Recyle();
}

void VisitorGoHomeState::FrameUpdate() {
    if (owner->IsAvailable() && owner->IsReachedTarget()) owner->Recyle();
}
