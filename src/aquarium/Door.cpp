/*
 * Tracks which characters stand in a door's trigger volume and turns changes in that set into two
 * events, the first entry and the last exit. DoorVolume keeps the list and calls the virtual
 * OnFirstEnter and OnLastExit. DoorOpening answers by swinging its leaves and switching navigation
 * obstacles, DoorSliding by moving its leaves along local x. A character leaves the list through a
 * reported exit, a sweep for gone entries, or the clearing in OnDisable.
 */
#include "src/aquarium/Door.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTween.h"

#include <algorithm>

namespace {

bool IsCharacter(engine::GameObject& g) {
    return g.GetComponent<engine::CharacterController>() || g.GetComponent<engine::NavMeshAgent>();
}

} // namespace

// A pooled object keeps its address when it is reused, so the pointer alone can't tell two lives
// apart. An entry stored at generation 4 is gone once the object reports 5.
bool DoorVolume::Gone(const Inside& i) {
    const engine::GameObject* g = i.object.Get();
    const engine::Collider* c = i.collider.Get();
    return !g || !c || g->IsDestroying() || !g->ActiveInHierarchy() || !c->IsActiveAndEnabled() ||
           g->SpawnGeneration() != i.generation;
}

void DoorVolume::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (g.IsDestroying() || !g.ActiveInHierarchy() || !IsCharacter(g)) return;
    // Swept before the emptiness test below, so a newcomer counts as first when only gone entries
    // were left.
    std::erase_if(inside_, Gone);
    const bool known = std::any_of(inside_.begin(), inside_.end(), [&](const Inside& i) {
        return i.object.Get() == &g && i.generation == g.SpawnGeneration();
    });
    if (known) return;
    const bool first = inside_.empty();
    inside_.push_back(
        {engine::Ref<engine::GameObject>(&g), engine::Ref<engine::Collider>(&other), g.SpawnGeneration()});
    numInside = static_cast<int>(inside_.size());
    if (first) OnFirstEnter(g.transform().Position());
}

void DoorVolume::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* g = &other.gameObject();
    const std::size_t before = inside_.size();
    std::erase_if(inside_, [g](const Inside& i) { return i.object.Get() == g || Gone(i); });
    // An exit from an object that was never counted leaves the size unchanged and so can't raise
    // OnLastExit.
    if (inside_.size() != before) Recount();
}

void DoorVolume::Update() {
    const std::size_t before = inside_.size();
    std::erase_if(inside_, Gone);
    // The size check keeps OnLastExit from firing every frame while the volume is empty.
    if (inside_.size() != before) Recount();
}

void DoorVolume::OnDisable() {
    // Remembered before clearing, so disabling an empty door starts no closing motion.
    const bool had = !inside_.empty();
    inside_.clear();
    numInside = 0;
    if (had) OnLastExit();
}

void DoorVolume::Recount() {
    numInside = static_cast<int>(inside_.size());
    if (numInside <= 0) OnLastExit();
}

void DoorOpening::Start() {
    if (leftDoor) leftDoor->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    if (rightDoor) rightDoor->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    SetObstacles(false);
}

void DoorOpening::OnFirstEnter(const glm::vec3& entrant) {
    // A first entry can arrive while the door is still open, after OnTriggerEnter swept out gone
    // characters without a close. The leaves then keep the side they already have.
    if (isOppening) return;
    // The side is read in the door's own frame, so a door turned in the scene still swings away.
    const glm::vec3 local = transform().InverseTransformPoint(entrant);
    // With the default angles, an entrant at local x = 2 turns the leaves to 90 and -90, and one
    // at x = -2 to -90 and 90. Exactly 0 falls on the -1 side.
    Open(local.x > 0.0f ? 1.0f : -1.0f);
}

void DoorOpening::OnLastExit() {
    Close();
}

void DoorOpening::Open(float direction) {
    SetObstacles(true);
    isOppening = true;
    Turn(direction);
}

void DoorOpening::Close() {
    SetObstacles(false);
    isOppening = false;
    Turn(0.0f);
}

void DoorOpening::Turn(float direction) {
    // Stopped first, or an opening and a closing tween would drive the same leaf at once.
    leftDoorTween.Kill();
    rightDoorTween.Kill();
    if (leftDoor)
        leftDoorTween = engine::TransformTween::LocalRotate(leftDoor->transform(),
                                                            glm::vec3(0.0f, direction * leftAngle, 0.0f), timeDo)
                            .SetEase(ease);
    if (rightDoor)
        rightDoorTween = engine::TransformTween::LocalRotate(rightDoor->transform(),
                                                             glm::vec3(0.0f, direction * rightAngle, 0.0f), timeDo)
                             .SetEase(ease);
}

void DoorOpening::SetObstacles(bool on) {
    for (const auto& o : obstacles)
        if (engine::NavMeshObstacle* obstacle = o.Get()) obstacle->SetEnabled(on);
}

void DoorSliding::Start() {
    for (engine::GameObject* leaf : {leftDoor.Get(), rightDoor.Get()})
        if (leaf) {
            glm::vec3 p = leaf->transform().LocalPosition();
            // Closed means x = 0 for both leaves, the same place OnLastExit slides them to; y and
            // z keep their scene values.
            p.x = 0.0f;
            leaf->transform().SetLocalPosition(p);
        }
}

void DoorSliding::OnFirstEnter(const glm::vec3&) {
    Slide(-distance, distance);
}

void DoorSliding::OnLastExit() {
    Slide(0.0f, 0.0f);
}

void DoorSliding::Slide(float left, float right) {
    leftDoorTween.Kill();
    rightDoorTween.Kill();
    if (leftDoor) leftDoorTween = engine::TransformTween::LocalMoveAxis(leftDoor->transform(), 0, left, timeDo);
    if (rightDoor) rightDoorTween = engine::TransformTween::LocalMoveAxis(rightDoor->transform(), 0, right, timeDo);
}
