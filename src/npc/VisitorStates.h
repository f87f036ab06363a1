#pragma once

#include "src/core/BaseState.h"

class VisitorBot;

/// Walks to its queue place; the exhibition moves it up and lets it in.
class VisitorQueingState : public BrivoExtension::Common::BaseState<VisitorBot> {
public:
    void Enter() override;
};

/// Inside: from the entry point to watch point after watch point, a money pile per watch.
class VisitorViewingState : public BrivoExtension::Common::BaseState<VisitorBot> {
public:
    bool isReachFirstPoint = false;
    bool isReachNewVisitPoint = false;
    float lastTimeWatch = 0.0f;
    float timeDelayChangeWatchPoint = 4.0f;
    int maxTimeWatch = 3;
    int timeWatch = 0;

    void Enter() override;
    void HandleLogic() override;
    void FrameUpdate() override;

private:
    void StartWatching();
    void ChangeCheck();
    void NewWatchPoint();
    void TurnToWatchPoint();
};

/// Walks to the exit and back to the pool.
class VisitorGoHomeState : public BrivoExtension::Common::BaseState<VisitorBot> {
public:
    void Enter() override;
    void FrameUpdate() override;
};
