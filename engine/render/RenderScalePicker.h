#pragma once

#include <vector>

namespace engine {

/// Chooses the render scale at start-up from what drawn frames cost: after a warm-up, the
/// median of a run of frames over budget steps down and measures again, until the frames fit
/// or the lowest step is reached. Started with anti-aliasing, the first step turns it off (a
/// software rasteriser shades every sample); then the scale goes 1 -> 0.75 -> 0.5.
class RenderScalePicker {
public:
    struct Settings {
        /// Busy time a drawn frame may take (60 frames a second).
        double budgetMs = 16.6;
        /// Frames left out after each start or step (shader builds, uploads, a fading overlay).
        int warmupFrames = 30;
        /// Frames whose median decides.
        int sampleFrames = 60;
    };

    static constexpr float kSteps[] = {1.0f, 0.75f, 0.5f};

    explicit RenderScalePicker(float startScale = 1.0f, bool antiAliased = false)
        : RenderScalePicker(startScale, Settings{}, antiAliased) {}
    RenderScalePicker(float startScale, Settings settings, bool antiAliased = false);

    /// Feeds the busy time of one drawn frame; true when the scale just changed.
    bool AddFrame(double busyMs);
    /// Measures again from the warm-up (a new scene shows), unless already done.
    void Restart();
    float Scale() const { return scale_; }
    /// Whether the frames keep anti-aliasing (only ever turned off, never on).
    bool AntiAliasing() const { return antiAliased_; }
    /// True once a scale fits the budget or the lowest is reached; the scale stays put then.
    bool Done() const { return done_; }

private:
    Settings settings_;
    float scale_;
    bool antiAliased_;
    bool done_ = false;
    int seen_ = 0;
    std::vector<double> samples_;
};

} // namespace engine
