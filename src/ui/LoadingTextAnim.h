#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Text.h"
#include "src/ui/LoopingAnim.h"

#include <string>

/// "Loading", "Loading.", "Loading..", ...: the prefix followed by the pattern 0..`loop`
/// times, each text held `time` seconds (game time), then again from none.
class LoadingTextAnim : public LoopingAnim {
public:
    engine::Ref<engine::Text> mainText;
    std::string prefix;
    std::string parttern;
    int loop = 3;
    float time = 0.3f;

    void Play() override;
    void Stop() override;
    /// The text shown at step i of a cycle.
    std::string TextAt(int step) const;

    void OnEnable() override;

private:
    friend struct LoadingTextRoutines;
    engine::RoutineHandle running;
};
