/*
 * Turns touches, keys and controller pulls into one movement vector per frame and broadcasts it.
 * Update first follows a single pointer, whose id is kept from press to release and which drives
 * the on-screen stick, then reads the sources in order of priority. Losing focus, pausing, being
 * disabled or a loading screen releases that pointer, so the stick cannot stay held.
 */
#include "src/player/ControlPositionJoyStick.h"

#include "src/game/LoadingGUI.h"
#include "src/ui/GUIController.h"
#include "src/ui/GuiName.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/player/CustomDynamicJoystick.h"
#include <cmath>

void ControlPositionJoyStick::Awake() {
    if (CustomDynamicJoystick* stick = _mJoyStick.Get(); stick && disableWhenNotUse)
        stick->gameObject().SetActive(false);
    Init();
}

bool ControlPositionJoyStick::InArea(glm::vec2 screenPosition) {
    if (auto* rt = GetComponent<engine::RectTransform>()) return rt->ContainsScreenPoint(screenPosition);
    // Without a rectangle the whole screen counts as the input area.
    return true;
}

void ControlPositionJoyStick::OnPointerDown(glm::vec2 screenPosition) {
    if (CustomDynamicJoystick* stick = _mJoyStick.Get()) {
        // The stick is made active before it receives the press, as Awake or the last release may
        // have hidden it.
        stick->gameObject().SetActive(true);
        stick->OnPointerDown(screenPosition);
    }
    OnPointerDownCallback();
}

void ControlPositionJoyStick::OnDrag(glm::vec2 screenPosition) {
    if (CustomDynamicJoystick* stick = _mJoyStick.Get()) stick->OnDrag(screenPosition);
    OnDragCallback();
}

void ControlPositionJoyStick::OnPointerUp() {
    if (CustomDynamicJoystick* stick = _mJoyStick.Get()) {
        stick->OnPointerUp();
        if (disableWhenNotUse) stick->gameObject().SetActive(false);
    }
    OnPointerUpCallback();
}

void ControlPositionJoyStick::Release() {
    if (pointerId_ < 0) return;
    // The id is cleared before the callbacks run, so a Release triggered from inside them returns
    // at once instead of repeating the pointer-up.
    pointerId_ = -1;
    OnPointerUp();
}

void ControlPositionJoyStick::TrackPointers() {
    engine::Input* in = engine::Input::Current();
    if (!in) return;
    if (pointerId_ >= 0) {
        const engine::PointerState* p = in->Pointer(pointerId_);
        // A pointer that has vanished from the input counts as lifted too; otherwise its id would
        // block new touches.
        if (!p || !p->down || p->releasedThisFrame) {
            Release();
        } else if (p->delta != glm::vec2(0.0f)) {
            OnDrag(p->position);
        }
        return;
    }
    engine::EventSystem* ui = engine::EventSystem::Current();
    for (const engine::PointerState& p : in->Pointers()) {
        // Only a press that starts this frame is taken, so a finger that slides in from the UI or
        // from outside the area never grabs the stick.
        if (!p.pressedThisFrame || !p.down) continue;
        if (ui && ui->IsPointerOverUI(p.id)) continue;
        if (!InArea(p.position)) continue;
        pointerId_ = p.id;
        OnPointerDown(p.position);
        return;
    }
}

glm::vec2 ControlPositionJoyStick::ReadInput(const engine::Input& in) const {
    // Keys give full speed in their direction.
    const glm::vec2 keys = KeyAxes(in);
    const float sq = glm::dot(keys, keys);
    // Scaling to length 1 keeps diagonals from being faster: right and up give (1, 1) with a
    // square of 2, sent as about (0.71, 0.71).
    if (sq > 0.1f) return keys / std::sqrt(sq);
    // A game controller's stick keeps its pull, so it steers like the on-screen one.
    const glm::vec2 pad = in.ControllerStick();
    // A pull of 0.1 is ignored and falls through to the on-screen stick, 0.5 is sent unchanged,
    // and anything longer than 1 is cut to 1.
    if (const float len = glm::length(pad); len > kControllerDeadzone) return len > 1.0f ? pad / len : pad;
    if (CustomDynamicJoystick* stick = _mJoyStick.Get(); stick && stick->IsHeld()) return stick->Direction();
    return in.VirtualStick();
}

glm::vec2 ControlPositionJoyStick::KeyAxes(const engine::Input& in) {
    auto held = [&in](const char* a, const char* b) { return in.GetKey(a) || in.GetKey(b) ? 1.0f : 0.0f; };
    // Opposite keys held together cancel to 0 on their axis.
    return {held("right", "d") - held("left", "a"), held("up", "w") - held("down", "s")};
}

bool ControlPositionJoyStick::LoadingShown() {
    if (const LoadingGUI* l = LoadingGUI::Ins(); l && l->IsVisible()) return true;
    const GUIController* gui = GUIController::Ins();
    return gui && gui->IsShown(GuiName::Loading);
}

void ControlPositionJoyStick::Update() {
    // Nothing steers the diver behind a loading screen: it would walk off unseen.
    if (LoadingShown()) {
        Release();
        lastInput_ = glm::vec2(0.0f);
        // Zero is still sent, since listeners that keep the last value would otherwise go on
        // moving.
        OnChangeMoveInput(lastInput_);
        return;
    }
    TrackPointers();
    glm::vec2 input(0.0f);
    if (engine::Input* in = engine::Input::Current()) input = ReadInput(*in);
    lastInput_ = input;
    OnChangeMoveInput(input);
}
