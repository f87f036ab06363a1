#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/UiImage.h"
#include "src/ui/LoopingAnim.h"

/// A progress bar that fills from empty to full over `timeDo` real seconds, again and again
/// (for waits whose length is unknown).
class ProgressFillAnim : public LoopingAnim {
public:
    /// The filled image; the one on this object when unset.
    engine::Ref<engine::UiImage> fillImage;
    float timeDo = 1.5f;

    void Play() override;
    void Stop() override;
    void OnEnable() override;

private:
    friend struct ProgressFillRoutines;
    engine::RoutineHandle running;
};
