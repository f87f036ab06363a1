/*
 * Collects busy times after a warm-up and compares their median with the budget, then either
 * settles or steps down. Each step empties the window, so timings from two settings never mix.
 */
#include "engine/render/RenderScalePicker.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderScalePicker::RenderScalePicker(float startScale, Settings settings, bool antiAliased)
    : settings_(settings), scale_(std::isfinite(startScale) ? std::clamp(startScale, 0.5f, 1.0f) : 1.0f),
      antiAliased_(antiAliased) {
    settings_.sampleFrames = std::max(settings_.sampleFrames, 1);
    settings_.warmupFrames = std::max(settings_.warmupFrames, 0);
    // At 0.5 without anti-aliasing there is nothing left to lower.
    done_ = scale_ <= kSteps[2] && !antiAliased_;
    samples_.reserve(std::size_t(settings_.sampleFrames));
}

void RenderScalePicker::Restart() {
    seen_ = 0;
    samples_.clear();
}

bool RenderScalePicker::AddFrame(double busyMs) {
    if (done_ || !std::isfinite(busyMs)) return false;
    if (++seen_ <= settings_.warmupFrames) return false;
    samples_.push_back(busyMs);
    if (int(samples_.size()) < settings_.sampleFrames) return false;
    // For an even count this is the upper middle: index 30 of 60.
    auto mid = samples_.begin() + std::ptrdiff_t(samples_.size() / 2);
    std::nth_element(samples_.begin(), mid, samples_.end());
    const double median = *mid;
    Restart();
    if (median <= settings_.budgetMs) {
        done_ = true;
        return false;
    }
    // Returns true although Scale() is unchanged, because AntiAliasing() now differs.
    if (antiAliased_) {
        antiAliased_ = false;
        done_ = scale_ <= kSteps[2];
        return true;
    }
    // The next step below the current scale (a saved 0.9 goes to 0.75).
    for (float s : kSteps)
        if (s < scale_ - 1e-4f) {
            // The steps descend, so the first match is the nearest; the small margin stops 0.75
            // from matching itself.
            scale_ = s;
            break;
        }
    done_ = scale_ <= kSteps[2];
    return true;
}

} // namespace engine
