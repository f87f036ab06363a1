#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"

#include <vector>

/// The tick on the quest button: shown exactly while some quest can be claimed.
class DailyQuestNotification : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> tick;

    void Check();

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subs_;
};
