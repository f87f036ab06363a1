#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

/// Overrides what layout groups and fitters read for this element.
class LayoutElement : public Behaviour {
public:
    /// The element is left where it is by its parent's layout group.
    bool ignoreLayout = false;
    /// Negative: not set.
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

/// The size layout wants for an element: a LayoutElement's values, else a layout group's
/// content, else the graphic's own (text extents), else its current size.
glm::vec2 PreferredSizeOf(RectTransform& rect);

} // namespace engine
