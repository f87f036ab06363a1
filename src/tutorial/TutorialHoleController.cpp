/*
 * Filters each touch against the hole and leaves the same answer in a static flag.
 */
#include "src/tutorial/TutorialHoleController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

bool TutorialHoleController::IsRaycastLocationValid(glm::vec2 screenPoint) {
    engine::RectTransform* rect = hole ? hole.Get() : gameObject().GetComponent<engine::RectTransform>();
    // A missing or hidden hole also clears the flag, so no earlier true lingers.
    if (!rect || !rect->gameObject().ActiveInHierarchy()) {
        IsInTutorialZone = false;
        return true;
    }
    IsInTutorialZone = rect->ContainsScreenPoint(screenPoint);
    return !IsInTutorialZone;
}
