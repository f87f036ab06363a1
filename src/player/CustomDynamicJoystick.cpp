/*
 * Turns a press, its drags and the release into a stick vector, and moves two UI objects to match.
 * A press fixes the centre and runs the drag path at once, so a still finger also places the
 * visuals. A drag measures the pull from the centre in units of the on-screen radius, moves the
 * centre when the pull is too long, then stores the input.
 */
#include "src/player/CustomDynamicJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include <cmath>

namespace {

void PlaceAt(engine::GameObject* g, glm::vec2 screen) {
    if (!g) return;
    auto* rt = g->GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    if (!parent) return;
    // The anchored position and the local position differ by the anchor point, whatever it is.
    const glm::vec2 local = glm::vec2(g->transform().LocalPosition());
    // Adds only the move still to make: with local x 10, target x 30 and anchored x -40, the new
    // anchored x is -20.
    rt->SetAnchoredPosition(rt->AnchoredPosition() + parent->ScreenPointToLocal(screen) - local);
}

} // namespace

void CustomDynamicJoystick::SetMoveThreshold(float value) {
    moveThreshold_ = std::abs(value);
}

float CustomDynamicJoystick::Radius() const {
    // Half the background's width as drawn on screen, so the canvas scale is included.
    if (engine::GameObject* bg = background.Get())
        if (auto* rt = bg->GetComponent<engine::RectTransform>()) {
            glm::vec3 corners[4];
            rt->GetWorldCorners(corners);
            const float r = glm::distance(engine::UiSystem::UiWorldToScreen(corners[0]),
                                          engine::UiSystem::UiWorldToScreen(corners[3])) *
                            0.5f;
            // A collapsed or non-finite rectangle falls through to the fallback below, which keeps
            // OnDrag's divisor above zero.
            if (r > 0.0f && std::isfinite(r)) return r;
        }
    return radius > 0.0f ? radius : 1.0f;
}

void CustomDynamicJoystick::Awake() {
    moveThreshold_ = std::abs(moveThreshold_);
    if (engine::GameObject* bg = background.Get()) bg->SetActive(false);
}

void CustomDynamicJoystick::OnPointerDown(glm::vec2 screenPosition) {
    held_ = true;
    center_ = screenPosition;
    if (engine::GameObject* bg = background.Get()) bg->SetActive(true);
    OnDrag(screenPosition);
}

void CustomDynamicJoystick::OnDrag(glm::vec2 screenPosition) {
    if (!held_) return;
    const float r = Radius();
    // Screen y runs down; the stick's y runs up.
    glm::vec2 pull = (screenPosition - center_) / r;
    pull.y = -pull.y;
    const float magnitude = glm::length(pull);
    // With threshold 1 and radius 100, a finger 150 pixels right pulls 1.5: the centre moves 50
    // pixels right and the pull becomes 1.
    if (magnitude > moveThreshold_ && magnitude > 0.0f) {
        const glm::vec2 dir = pull / magnitude;
        const glm::vec2 shift = dir * (magnitude - moveThreshold_) * r;
        center_ += glm::vec2(shift.x, -shift.y);
        pull = dir * moveThreshold_;
    }
    // A threshold above 1 leaves pulls longer than 1, so the length is capped here.
    input_ = glm::length(pull) > 1.0f ? glm::normalize(pull) : pull;
    PlaceVisuals();
}

void CustomDynamicJoystick::OnPointerUp() {
    held_ = false;
    input_ = glm::vec2(0.0f);
    if (engine::GameObject* bg = background.Get()) bg->SetActive(false);
}

void CustomDynamicJoystick::PlaceVisuals() {
    PlaceAt(background.Get(), center_);
    const glm::vec2 knob = center_ + glm::vec2(input_.x, -input_.y) * Radius();
    PlaceAt(handle.Get(), knob);
}
