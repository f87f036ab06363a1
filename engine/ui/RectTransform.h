#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

/// A rectangle in an element's local space (y up), relative to its pivot.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// Layout of a UI element inside its parent's rectangle. Canvas units, y up. The element's
/// Transform carries the pivot's position (kept in step with the anchored position), plus
/// rotation and scale about the pivot; moving the Transform moves the anchored position too.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 v);
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 v);
    glm::vec2 Pivot() const { return pivot_; }
    /// Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(glm::vec2 v);
    /// Changes the pivot and shifts the position so the rectangle stays where it is.
    void SetPivotKeepingPosition(glm::vec2 v);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v);
    /// Pivot position relative to the anchor reference point.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 v);
    /// Sets the size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// Actual size: anchor span of the parent plus sizeDelta.
    glm::vec2 Size() const;
    /// Local rectangle (relative to the pivot, before rotation and scale).
    UiRect Rect() const { return {-pivot_ * Size(), Size()}; }
    /// Corners in UI world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 out[4]);
    /// Centre of the rectangle in screen pixels (origin top-left, y down).
    glm::vec2 ScreenCenter();
    /// Whether a screen point lies inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(glm::vec2 screenPoint);
    /// A screen point in this element's local space (relative to its pivot).
    glm::vec2 ScreenPointToLocal(glm::vec2 screenPoint);

    /// The parent element's rectangle, or null at a canvas root / outside a canvas.
    RectTransform* ParentRect() const;

    /// Writes the anchored position into the Transform (after picking up outside moves).
    /// Layout calls it top-down every frame; call it after changing a parent's size by hand.
    void Sync();
    /// Syncs this element and every ancestor, root first, so world poses are current.
    void SyncChain();

    /// A hidden element (and its subtree) is neither drawn nor hit; the object stays active.
    bool Culled() const { return culled_; }
    void SetCulled(bool culled) { culled_ = culled; }

    /// Set by a root canvas: the rectangle's size no longer follows anchors.
    void SetDrivenSize(glm::vec2 size);

private:
    glm::vec2 AnchorReference() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 written_{0.0f};
    bool hasWritten_ = false;
    bool driven_ = false;
    glm::vec2 drivenSize_{0.0f};
    bool culled_ = false;
};

} // namespace engine
