#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RectTransform;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Inner margins of a layout group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Positions (and optionally sizes) the active children of its element each layout pass.
/// Driven children are anchored to the parent's top-left corner.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Arrange() = 0;
    /// Size that fits every child with padding and spacing.
    virtual glm::vec2 PreferredSize() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    /// Places `child` with its top-left corner at `topLeft` (from the parent's top-left, y down).
    static void PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
    /// Fraction (0, 0.5, 1) of free space before the content along x (0) or y from the top (1).
    float AlignmentFraction(int axis) const;
    glm::vec2 InnerSize() const;
};

} // namespace engine
