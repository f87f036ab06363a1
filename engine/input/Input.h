#pragma once

#include "engine/core/World.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// One finger (or the mouse as finger 0) in screen pixels, origin top-left.
struct PointerState {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

/// Input state of one world, refreshed at the Input stage. Devices (SDL backend) and scripted
/// input feed it; gameplay reads it. Keys are named in lower case ("space", "w", "left", "f12").
class Input : public WorldSystem {
public:
    static Input& Of(World& world);
    /// The current world's input, or null.
    static Input* Current();

    /// "Horizontal" / "Vertical" in [-1, 1]: keyboard (arrows, WASD) first, else controller stick.
    float GetAxis(std::string_view name) const;
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;

    /// The scripted or on-screen stick vector that the game's joystick adapter reads.
    glm::vec2 VirtualStick() const { return virtualStick_; }
    void SetVirtualStick(glm::vec2 v) { virtualStick_ = v; }

    const std::vector<PointerState>& Pointers() const { return pointers_; }
    const PointerState* Pointer(int id) const;

    // Feeding, called by backends and the script player before the Input stage ends.
    void SetKey(std::string_view key, bool down);
    /// Presses a key for exactly one frame.
    void TapKey(std::string_view key);
    void SetControllerStick(glm::vec2 stick) { controllerStick_ = stick; }
    void PointerDown(int id, glm::vec2 position);
    void PointerMove(int id, glm::vec2 position);
    void PointerUp(int id, glm::vec2 position);
    /// Releases every key, finger and stick (focus lost, pause).
    void ReleaseAll();
    glm::vec2 ControllerStick() const { return controllerStick_; }

    /// Scales a raw stick so the dead zone reads 0 and the rim 1, keeping the direction.
    static glm::vec2 RadialDeadzone(glm::vec2 raw, float deadzone);

    // Scripted pointer (finger 0, like the mouse), for the script player and tests.
    void ScriptDown(glm::vec2 position);
    void ScriptUp(glm::vec2 position);
    /// Presses at `from`, moves to `to` over `seconds` of real time, releases there.
    void ScriptDrag(glm::vec2 from, glm::vec2 to, float seconds);
    bool ScriptBusy() const { return drag_.active; }
    /// Moves a running scripted drag on by `realDelta` seconds (the Input hook calls it).
    void AdvanceScript(float realDelta);

    /// Start of frame: turns the changes fed since the last frame into down/up edges.
    void BeginFrame();

private:
    struct KeyState {
        bool down = false;
        bool pressed = false;
        bool released = false;
        bool pendingDown = false;
        bool tap = false;
    };
    enum class PointerEvent { Down, Move, Up };
    struct PendingPointer {
        PointerEvent kind;
        int id;
        glm::vec2 position;
    };
    void ApplyPointer(const PendingPointer& e);
    KeyState* Key(std::string_view key);
    const KeyState* FindKey(std::string_view key) const;

    std::unordered_map<std::string, KeyState> keys_;
    std::vector<PointerState> pointers_;
    std::vector<PendingPointer> pending_;
    struct Drag {
        bool active = false;
        glm::vec2 from{0.0f}, to{0.0f};
        float duration = 0.0f, elapsed = 0.0f;
    };
    Drag drag_;
    glm::vec2 virtualStick_{0.0f};
    glm::vec2 controllerStick_{0.0f};
    Subscription hook_;
};

} // namespace engine
