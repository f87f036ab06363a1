#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "src/aquarium/IQuestProgress.h"

#include <vector>

/// The quest hub: turns the aquarium's events into progress of the daily quests set on it,
/// from when it starts until it is destroyed. A field left empty counts nothing.
class AquariumQuest : public engine::Behaviour {
public:
    engine::AssetRef<IQuestProgress> collectFishQuest;
    engine::AssetRef<IQuestProgress> fillFishTankQuest;
    engine::AssetRef<IQuestProgress> earnMoneyQuest;
    engine::AssetRef<IQuestProgress> useMoneyQuest;
    engine::AssetRef<IQuestProgress> bonusVehicleQuest;

    /// A vehicle bonus was taken. The vehicle bonus sits in a folder above this one and
    /// raises this when it starts a new boost (not when a saved one resumes).
    static inline engine::Event<> OnGetBonusVehicle;

    void Start() override;
    void OnDestroy() override;

private:
    static void Add(const engine::AssetRef<IQuestProgress>& quest, int amount);

    std::vector<engine::Subscription> subs_;
};
