#pragma once

#include "engine/event/Event.h"
#include "src/progress/buy/BaseBuyZone.h"

/// A buy zone that tells the analytics when a level of the map starts.
class BuyFeatureZone : public BaseBuyZone {
public:
    static inline engine::Event<> OnStartLevel;

    void OnFirstSpendMoney() override { OnStartLevel(); }
};
