#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "src/core/Singleton.h"
#include "src/ui/GetPointBar.h"

#include <memory>
#include <vector>

/// The map's money overlay: gameplay credits money here, coins fly into the counter, and the
/// sum is credited when the last one lands. Money in the air is saved as pending, so a quit,
/// a crash or a map load during the flight still credits it, exactly once.
class InventoryGUI : public BrivoExtension::Common::Singleton<InventoryGUI> {
public:
    static constexpr const char* kPendingKey = "PENDING_EARN_MONEY";
    static constexpr int kMaxCoins = 5;

    engine::Ref<GetPointBar> getMoneyBar;
    /// Where money coins appear; the overlay itself when unset.
    engine::Ref<engine::GameObject> getMoneyPosition;

    /// Flies min(money, 5) coins and credits `money` when the last lands; a gain of 0 or
    /// less flies nothing and credits nothing.
    void EarnMoney(int money);
    static int CoinsFor(int money);
    /// Money saved as not yet credited (in the air, or left by a run that ended mid-flight).
    static int Pending();
    /// Credits every flight still in the air now.
    void CreditAllNow();

    void OnApplicationQuit() override;
    void OnDestroy() override;

protected:
    void SetUp() override;

private:
    struct Flight {
        int money = 0;
        bool credited = false;
    };
    static void Credit(Flight& flight);
    static void SetPending(int money);

    std::vector<std::shared_ptr<Flight>> flights_;
    engine::Subscription settle_;
    /// Money in the air across every live overlay: what a newly woken overlay must not take
    /// for a leftover of an earlier run.
    static inline int inFlight_ = 0;
};
