#pragma once

#include "src/core/Singleton.h"

#include <optional>

namespace API::LogEvent {

/// Progress milestones of one map scene: the 5th and 10th time the main bag fills
/// ("collectfish_5", "collectfish_10") and the 5th bonus-size money pile ("collectmoney_5").
/// The counters start at 0 with the scene. The bag and the money piles live in higher folders
/// and report here through `Ins()` (null outside a map).
class AquariumLogger : public BrivoExtension::Common::Singleton<AquariumLogger> {
public:
    /// The main bag's ability changed; counted when it goes from able to full.
    void OnMainBagAbilityChanged(bool canGet);
    /// A money pile at or above the bonus threshold was collected.
    void OnCollectBonusMoney();
    /// A buy zone received its first money.
    void OnStartLevel();

    int PlayerBagFullCount() const { return playerBagFullCount; }
    int CollectMoneyCount() const { return collectMoneyCount; }

private:
    int playerBagFullCount = 0;
    int collectMoneyCount = 0;
    std::optional<bool> lastCanGet;
};

} // namespace API::LogEvent
