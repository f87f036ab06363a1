#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "src/core/Singleton.h"

#include <functional>

namespace engine {
class UiImage;
}

/// A curtain that fades in, holds and fades out between two views (all in real time).
class TransitionGUI : public BrivoExtension::Common::Singleton<TransitionGUI> {
public:
    /// Fade seconds each way.
    float timeShow = 0.3f;
    /// Seconds the curtain stays closed.
    float timeWait = 0.2f;
    engine::Ref<engine::UiImage> curtain;

    /// True from the start of a transition until its end.
    bool IsShowing() const { return isShowing; }

    /// Stops a running transition first. `onEndClose` runs when the curtain is closed,
    /// `onStartOpen` when it starts opening, `finish` at the end.
    void ShowTransition(std::function<void()> onEndClose = {}, std::function<void()> onStartOpen = {},
                        std::function<void()> finish = {});

    void Start() override;

private:
    friend struct TransitionRoutine;
    bool isShowing = false;
    engine::RoutineHandle running;
};
