#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class NavMeshObstacle;
} // namespace engine

/// Counts the characters (the diver or anything on a navigation agent) inside the door's
/// trigger volume. Each is counted once however many enters it reports, and one that is
/// switched off, destroyed or respawned from the pool while inside stops counting at once,
/// since it will never report its exit.
class DoorVolume : public engine::Behaviour {
public:
    /// Characters inside the volume now.
    int numInside = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;
    void OnDisable() override;

protected:
    /// The first character came in (at that world position).
    virtual void OnFirstEnter(const glm::vec3& entrant) = 0;
    /// The last character left.
    virtual void OnLastExit() = 0;

private:
    struct Inside {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Collider> collider;
        std::uint32_t generation = 0;
    };
    static bool Gone(const Inside& i);
    void Recount();

    std::vector<Inside> inside_;
};

/// Two leaves that swing about their vertical axes away from the side the first entrant came
/// from (the door's local x), and cut the navigation mesh where they rest while open.
class DoorOpening : public DoorVolume {
public:
    engine::Ref<engine::GameObject> leftDoor;
    engine::Ref<engine::GameObject> rightDoor;
    float leftAngle = 90.0f;
    float rightAngle = -90.0f;
    float timeDo = 0.4f;
    engine::Ease ease = engine::Ease::OutQuad;
    std::vector<engine::Ref<engine::NavMeshObstacle>> obstacles;
    engine::TweenHandle leftDoorTween;
    engine::TweenHandle rightDoorTween;
    bool isOppening = false;

    void Start() override;
    /// Opens toward +1 or -1 (the leaves' angles times the direction).
    void Open(float direction);
    void Close();

protected:
    void OnFirstEnter(const glm::vec3& entrant) override;
    void OnLastExit() override;

private:
    void SetObstacles(bool on);
    void Turn(float direction);
};

/// Two leaves that slide apart along the door's local x.
class DoorSliding : public DoorVolume {
public:
    engine::Ref<engine::GameObject> leftDoor;
    engine::Ref<engine::GameObject> rightDoor;
    float distance = 1.2f;
    float timeDo = 0.4f;
    engine::TweenHandle leftDoorTween;
    engine::TweenHandle rightDoorTween;

    void Start() override;

protected:
    void OnFirstEnter(const glm::vec3& entrant) override;
    void OnLastExit() override;

private:
    void Slide(float left, float right);
};
