/*
 * Sets the canvas match on waking and again whenever the screen size changes.
 */
#include "src/ui/AutoMatchCanvas.h"

#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

// By default the limit is 720 / 1280 = 0.5625: a 1080x1920 screen equals it and gives 0, 1536x2048
// (0.75) gives 1.
float AutoMatchCanvas::MatchFor(glm::ivec2 screen) const {
    if (defaultHeight <= 0.0f || screen.y <= 0) return 0.0f;
    return static_cast<float>(screen.x) / static_cast<float>(screen.y) > defaultWidth / defaultHeight ? 1.0f : 0.0f;
}

void AutoMatchCanvas::Apply() {
    applied_ = engine::Screen::Size();
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
        scaler->matchByAspect = false;
        scaler->matchWidthOrHeight = MatchFor(applied_);
    }
}

void AutoMatchCanvas::LateUpdate() {
    if (engine::Screen::Size() != applied_) Apply();
}
