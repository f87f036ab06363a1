#pragma once

#include "engine/core/Component.h"
#include "engine/event/Subscription.h"

namespace engine {
struct AdInfo;
}

namespace API::LogEvent {

/// Forwards every paid ad impression to the attribution service, in USD.
class AttributionLogger : public engine::Behaviour {
public:
    void Start() override;

    static void TrackAdRevenue(const engine::AdInfo& info);

private:
    engine::Subscription revenueSub;
};

} // namespace API::LogEvent
