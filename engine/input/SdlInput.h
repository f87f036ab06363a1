#pragma once

#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Turns SDL events into Input changes: keys by lower-case name, the mouse as finger 0, touch
/// fingers from 1, and the left stick and A button of game controllers (hot-plugged).
class SdlInput {
public:
    /// Stick deflection below this reads as rest.
    float stickDeadzone = 0.2f;

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Feeds one event; `windowSize` maps touch coordinates to pixels. True when it was input.
    bool HandleEvent(const SDL_Event& e, Input& input, glm::vec2 windowSize);
    /// "space", "w", "left", "f12", "return", "left shift"...
    static std::string KeyName(SDL_Keycode key);
    int ControllerCount() const { return int(controllers_.size()); }

private:
    void UpdateStick(Input& input);
    std::vector<SDL_GameController*> controllers_;
    std::unordered_map<SDL_FingerID, int> fingers_;
};

} // namespace engine
