#pragma once

#include "engine/event/Event.h"
#include "src/aquarium/DynamicPositionProductContainer.h"

#include <string>

/// The money stack by the cashier desk: piles on a grid plus the saved sum of sales not yet
/// handed to the player. Entering it hands over the sum and flies every pile to the player.
class MoneyContainer : public DynamicPositionProductContainer {
public:
    static constexpr const char* kReceiveKey = "MoneyContainerReceive";
    static constexpr const char* kFirstMoneyKey = "GENERATE_FIRST_MONEY";

    /// Piles laid out the first time the container loads.
    int defaultMoney = 5;

    /// A large stack was entered.
    static inline engine::Event<> OnCollectMoney;
    /// The same moment, with the sum of sales handed over (what a money offer is a share of).
    static inline engine::Event<int> OnCollectBigStack;

    std::string ReceiveKey() { return kReceiveKey + UniqueID(); }
    std::string FirstMoneyKey() { return kFirstMoneyKey + UniqueID(); }
    /// Sales received and not yet credited; a bad saved value reads clamped.
    int MoneyReceived();
    /// Adds a sale's total to the saved sum (a negative amount is refused).
    void AddMoney(int money);

    void Load() override;
    void OnPlayerEnter(Player& player) override;

private:
    void SetMoneyReceived(int money);
    void Credit(int money);
};
