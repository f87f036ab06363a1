#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Alpha and touch settings for a whole subtree.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    /// Selectables below react to touches.
    bool interactable = true;
    /// Graphics below can be hit at all (false lets touches through).
    bool blocksRaycasts = true;
    /// Starts a fresh group instead of combining with the groups above.
    bool ignoreParentGroups = false;
};

} // namespace engine
