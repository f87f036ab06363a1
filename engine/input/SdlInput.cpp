/*
 * Translates SDL events into calls on Input, which applies key and pointer changes at its next
 * BeginFrame. HandleEvent takes one event at a time and keeps two things between calls: the open
 * controllers and the small ids given to touching fingers. Stick events do not carry their value
 * through; they make UpdateStick read the connected controllers afresh.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

SdlInput::~SdlInput() {
    // The handles opened in HandleEvent belong to this object; a removed controller has already
    // left the list, so it is not closed twice.
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
}

std::string SdlInput::KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // tolower is undefined for negative values, hence the cast to unsigned char for bytes of
    // non-ASCII key names.
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void SdlInput::UpdateStick(Input& input) {
    // The stick that is pushed furthest wins when several controllers are plugged in.
    glm::vec2 best{0.0f};
    for (SDL_GameController* c : controllers_) {
        // SDL's y axis grows downward, so it is negated to make up positive. The raw minimum of
        // -32768 lands just outside the unit range, which the clamp below corrects.
        glm::vec2 raw{SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
                      -SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f};
        glm::vec2 v = Input::RadialDeadzone(glm::clamp(raw, -1.0f, 1.0f), stickDeadzone);
        if (glm::length(v) > glm::length(best)) best = v;
    }
    // With no controller left, or all at rest, this writes zero and so clears the previous
    // deflection.
    input.SetControllerStick(best);
}

// Recognised event types return true even when they change nothing, such as a key repeat or a
// right click.
bool SdlInput::HandleEvent(const SDL_Event& e, Input& input, glm::vec2 windowSize) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) return true;
        input.SetKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch screens also send emulated mouse events; the finger events already count.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.PointerDown(0, {float(e.button.x), float(e.button.y)});
        else
            input.PointerUp(0, {float(e.button.x), float(e.button.y)});
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        input.PointerMove(0, {float(e.motion.x), float(e.motion.y)});
        return true;
    case SDL_FINGERDOWN: {
        // Takes the lowest free id from 1 up, as 0 is the mouse. With 1 and 2 down, lifting 1
        // makes the next finger 1 again.
        int id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.second == id; }))
            ++id;
        fingers_[e.tfinger.fingerId] = id;
        // SDL gives touch positions as fractions of the window: (0.5, 0.25) in 1280 x 720 becomes
        // (640, 180).
        input.PointerDown(id, glm::vec2(e.tfinger.x, e.tfinger.y) * windowSize);
        return true;
    }
    case SDL_FINGERMOTION:
        if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end())
            input.PointerMove(it->second, glm::vec2(e.tfinger.x, e.tfinger.y) * windowSize);
        return true;
    case SDL_FINGERUP:
        if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
            input.PointerUp(it->second, glm::vec2(e.tfinger.x, e.tfinger.y) * windowSize);
            // Frees the id for the next touch, after the up has been queued under it.
            fingers_.erase(it);
        }
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            controllers_.push_back(c);
            Log::Info(std::string("game controller connected: ") +
                      (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The added event carries a device index, but the removed event an instance id, so the
        // handle is found by its joystick's instance id.
        for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                controllers_.erase(it);
                break;
            }
        // The controller that left may have been the one steering; its last deflection would
        // otherwise stay in the input.
        UpdateStick(input);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        UpdateStick(input);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Shares one key entry with the keyboard's space bar, so the last change fed decides.
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.SetKey("space", e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    default:
        return false;
    }
}

} // namespace engine
