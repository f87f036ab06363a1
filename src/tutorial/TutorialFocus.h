#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/tutorial/Tutorial.h"

#include <functional>
#include <vector>

/// Shows the player places: the camera visits each point in turn, blending between them, then
/// goes back to the diver and the step completes. Play goes on meanwhile; a point that is gone
/// is skipped.
class TutorialFocus : public Tutorial {
public:
    /// Time at each point beyond the camera's blend.
    static constexpr float kHoldTime = 1.0f;

    std::vector<engine::Ref<engine::GameObject>> CFTPoints;

    void Begin() override;
    /// Starts the tour; `finish` runs once after the camera is back.
    void FocusCamera(std::function<void()> finish);
    void Update() override;

private:
    void Visit(std::size_t index);
    void EndTour();

    bool touring_ = false;
    std::size_t index_ = 0;
    double nextAt_ = 0.0;
    std::function<void()> finish_;
};
