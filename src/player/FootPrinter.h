#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/Caller.h"
#include <string>

namespace BrivoExtension::Animation {
class AnimationEventTrigger;
}
class FootPrint;

/// Leaves a print at `printPos` on each step event of the walk animation, while active.
class FootPrinter : public engine::Behaviour {
public:
    std::string eventKey;
    engine::Ref<engine::GameObject> printPos;
    engine::Ref<FootPrint> footPrintPrefab;
    BrivoExtension::Common::DelayCaller caller;
    engine::Ref<BrivoExtension::Animation::AnimationEventTrigger> trigger;
    bool isActiving = false;

    void Print();

    void Start() override;
    void OnDestroy() override;

private:
    int eventId_ = 0;
};
