#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList2D.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

/// Inherited state while walking a canvas: group alpha, clipping, raycast blocking.
struct UiWalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    glm::vec4 clip{0, 0, -1, -1}; ///< screen pixels (x, y, w, h), valid when `clipped`
};

/// A graphic under a screen point.
struct UiHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

/// Root of one screen's UI. Elements draw in hierarchy order (children over parents), one
/// draw list per root canvas, submitted by sort order. A Canvas below another canvas is
/// part of its parent's tree. Both render modes lay out and draw over the whole screen;
/// the camera of a camera canvas is kept for the game's conversions.
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    float planeDistance = 100.0f;
    /// Camera component of a camera canvas (set by code).
    Ref<Component> worldCamera;

    /// Canvas units to screen pixels (scaler × readability setting).
    float ScaleFactor() const { return scaleFactor_; }
    bool IsRootCanvas() const;
    RectTransform* Rect() const;

    /// Sizes the root rectangle to the screen and lays out the tree (layout groups, fitters).
    void UpdateLayout();
    void BuildDrawList();
    const DrawList2D& DrawList() const { return list_; }
    /// Appends the graphics under `screenPoint`, top-most first.
    void Raycast(glm::vec2 screenPoint, std::vector<UiHit>& out);

    /// Visits every visible object of the tree in draw order with its inherited state.
    void Walk(const std::function<void(GameObject&, const UiWalkState&)>& visit);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void WalkFrom(GameObject& g, UiWalkState state, const std::function<void(GameObject&, const UiWalkState&)>& visit);
    void LayoutFrom(GameObject& g);

    float scaleFactor_ = 1.0f;
    DrawList2D list_;
};

} // namespace engine
