#pragma once

#include "engine/core/World.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class WorldAnchor;

/// World point to screen pixels (origin top-left, y down) with z = depth, > 0 in front.
using WorldToScreenFn = std::function<glm::vec3(const glm::vec3&)>;

/// The UI of one world: screen size, the readability scale, the canvases and the per-frame
/// work. "UI world space" is screen pixels with y up (origin bottom-left): what Transform
/// positions of UI elements mean, so tweens between elements work in one space.
/// Frame work: Late 100 places world-anchored elements (after the camera at Late 0);
/// Late 200 lays out every canvas, builds its draw list and submits it.
class UiSystem : public WorldSystem {
public:
    static UiSystem& Of(World& world);
    /// The current world's UI, or null.
    static UiSystem* Current();

    glm::vec2 ScreenSize() const { return screenSize_; }
    /// Set by the app from the window (headless default 720×1280).
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

    /// Readability setting in percent, clamped to 75–200; multiplies every canvas scale.
    void SetUiScalePercent(float percent);
    float UiScalePercent() const { return uiScalePercent_; }

    void SetWorldToScreen(WorldToScreenFn fn) { worldToScreen_ = std::move(fn); }
    const WorldToScreenFn& WorldToScreen() const { return worldToScreen_; }
    /// GL-style view-projection to screen pixels (top-left origin), depth = clip w.
    static glm::vec3 ProjectWithMatrix(const glm::mat4& viewProjection, glm::vec2 screenSize, const glm::vec3& world);

    /// Conversions between screen pixels (y down) and UI world space (y up) of the current world.
    static glm::vec3 ScreenToUiWorld(glm::vec2 screen);
    static glm::vec2 UiWorldToScreen(const glm::vec3& uiWorld);

    /// Enabled root canvases, drawn (and hit) in this order: sort order, then enabling order.
    std::vector<Canvas*> RootCanvases() const;
    /// Lays out every root canvas now (the event system calls it before hit testing).
    void UpdateLayout();
    /// Places every world-anchored element now.
    void PlaceAnchors();

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    void AddAnchor(WorldAnchor* a);
    void RemoveAnchor(WorldAnchor* a);

private:
    void BuildAndSubmit();

    World* world_ = nullptr;
    glm::vec2 screenSize_{720.0f, 1280.0f};
    float uiScalePercent_ = 100.0f;
    WorldToScreenFn worldToScreen_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<WorldAnchor>> anchors_;
    Subscription anchorHook_;
    Subscription buildHook_;
};

} // namespace engine
