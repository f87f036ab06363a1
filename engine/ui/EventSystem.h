#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// Turns the world's pointers into UI events each frame (Input stage, right after the devices):
/// down/up on the top-most hit's handler, click when released over the same handler, drags
/// past a small threshold. A press that starts on the UI belongs to it until release, so the
/// world and the joystick ask `IsPointerOverUI` before acting on a touch.
class EventSystem : public WorldSystem {
public:
    static EventSystem& Of(World& world);
    static EventSystem* Current();

    /// Pixels a pointer moves before a press becomes a drag.
    float dragThreshold = 10.0f;

    /// Graphics under a screen point over every canvas, top-most first.
    std::vector<UiHit> RaycastAll(glm::vec2 screenPoint);
    /// Whether the pointer is on the UI: for a held (or just released) pointer, whether its
    /// press started on a UI element; otherwise whether it is over one now.
    bool IsPointerOverUI(int pointerId) const;
    /// Whether a screen point is over any UI element that blocks touches.
    bool IsPointOverUI(glm::vec2 screenPoint);

    /// Presses and releases a synthetic pointer at the centre of `target`'s rectangle now.
    /// Goes through hit testing like a finger; returns whether the press reached `target`
    /// or one of its descendants (false when covered or not on screen).
    bool Tap(GameObject& target);

    /// Runs one frame of pointer processing (the Input-stage hook calls it).
    void Process();

    /// First handler of type T on `from` or its ancestors (live components only).
    template <class T> static GameObject* FindHandler(GameObject* from) {
        for (GameObject* g = from; g; g = g->Parent())
            for (auto& c : g->Components())
                if (dynamic_cast<T*>(c.get()) && c->IsActiveAndEnabled()) return g;
        return nullptr;
    }

private:
    struct PointerTrack {
        int id = 0;
        bool down = false;
        bool pressOnUi = false;
        bool overUi = false;
        bool eligibleForClick = false;
        bool dragging = false;
        bool justReleased = false;
        Ref<GameObject> press;
        Ref<GameObject> click;
        Ref<GameObject> drag;
        glm::vec2 pressPosition{0.0f};
    };
    PointerTrack& Track(int id);
    void Press(PointerTrack& t, glm::vec2 position);
    void Move(PointerTrack& t, glm::vec2 position, glm::vec2 delta);
    void Release(PointerTrack& t, glm::vec2 position);
    PointerEventData Data(const PointerTrack& t, glm::vec2 position, glm::vec2 delta) const;

    World* world_ = nullptr;
    std::vector<PointerTrack> tracks_;
    Subscription hook_;
};

} // namespace engine
