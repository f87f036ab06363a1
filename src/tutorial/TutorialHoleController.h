#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

/// The touch filter of the tutorial overlay's dark mask: while the hole is shown, a touch
/// inside it passes through to the button beneath and any other touch stops at the mask.
/// With the hole hidden the mask takes every touch.
class TutorialHoleController : public engine::Behaviour, public engine::ICanvasRaycastFilter {
public:
    /// The last filtered touch was inside the shown hole.
    static inline bool IsInTutorialZone = false;

    /// The hole's rectangle (this object's own when not set).
    engine::Ref<engine::RectTransform> hole;

    bool IsRaycastLocationValid(glm::vec2 screenPoint) override;
};
