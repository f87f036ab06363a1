#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/core/Caller.h"
#include "src/player/triggers/IPlayerEnterTrigger.h"
#include "src/player/triggers/IPlayerExitTrigger.h"
#include "src/player/triggers/IPlayerStayTrigger.h"

#include <vector>

class FishManager;
class MarinerData;

/// Where the player throws carried fish back into the sea: one fish per release interval
/// jumps into the swim area of the first manager (in list order) that keeps its kind.
class ReleaseFishPoint : public engine::Behaviour,
                         public IPlayerEnterTrigger,
                         public IPlayerExitTrigger,
                         public IPlayerStayTrigger {
public:
    static constexpr const char* releasedKey = "IS_RELEASED_FISH";
    static constexpr float kEnterGrace = 0.5f;
    static constexpr float kJumpTime = 1.0f;
    static constexpr float kJumpForce = 5.0f;

    BrivoExtension::Common::DelayCaller releaseCaller;
    /// Component implementing IHighlightAnimation, shown while the player is at the point.
    engine::Ref<engine::Component> hightlighter;
    engine::Ref<engine::GameObject> releasePoint;
    std::vector<engine::Ref<FishManager>> fishManagers;

    static bool IsReleasedFish();
    /// Any of the point's managers keeps that kind.
    bool CanRelease(const MarinerData& data) const;

    void OnPlayerEnter(Player& player) override;
    void OnPlayerExit(Player& player) override;
    void OnPlayerStay(Player& player) override;

private:
    float timePlayerEnter = 0.0f;
};
