/*
 * Plays a vehicle's pop-in and ride animation, passes speed to its animator and hands its data to
 * the rider. Enabling restarts the pop-in from zero scale and disabling kills it, with one tween
 * handle shared by both.
 */
#include "src/transport/Vehicle.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"
#include "src/player/Player.h"
#include "src/player/PlayerMover.h"
#include "src/player/catch/FishCatcher.h"

void Vehicle::Awake() {
    if (!_mAnimator) _mAnimator.Reset(GetComponentInChildren<engine::Animator>(true));
}

void Vehicle::Start() {
    speedHash_ = engine::Animator::StringToHash("Speed");
}

void Vehicle::OnEnable() {
    ScaleAnimation();
    if (engine::Animator* a = _mAnimator.Get(); a && a->Controller()) a->Play("Ride");
}

void Vehicle::OnDisable() {
    scaleTween_.Kill();
}

void Vehicle::ScaleAnimation() {
    // Two live sequences would both write the scale, so the old one goes first. The new one runs 0
    // to 1.2 to 1 in 0.4 seconds.
    scaleTween_.Kill();
    engine::Transform& t = transform();
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::TransformTween::Scale(t, kPopScale, kPopTime).SetEase(engine::Ease::InOutSine));
    s.Append(engine::TransformTween::Scale(t, 1.0f, kPopTime).SetEase(engine::Ease::InOutSine));
    s.SetTarget(&gameObject());
    scaleTween_ = s;
}

void Vehicle::SetSpeed(float speed) {
    engine::Animator* a = _mAnimator.Get();
    if (!a || !a->Controller()) return;
    // Covers a call that comes before Start has filled the hash.
    if (speedHash_ == 0) speedHash_ = engine::Animator::StringToHash("Speed");
    if (a->HasParameter("Speed")) a->SetFloat(speedHash_, speed);
}

std::optional<glm::vec3> Vehicle::SeatInParent() const {
    const engine::GameObject* s = seat.Get();
    if (!s) return std::nullopt;
    // Up the template's own hierarchy with each node's place and turn, never its scale.
    glm::vec3 p = s->transform().LocalPosition();
    // The walk includes this object's own transform and stops at its parent. Without rotation, a
    // seat at (0, 1, 0) under a vehicle at (0, 0, 2) gives (0, 1, 2).
    for (const engine::Transform* t = s->transform().Parent(); t && t != transform().Parent(); t = t->Parent())
        p = t->LocalPosition() + t->LocalRotation() * p;
    return p;
}

void Vehicle::BeEquiped(Player& player) {
    const VehicleData* d = data.get();
    if (!d) return;
    player.SetMaxLocalYPos(d->MaxYPos);
    if (PlayerMover* m = player.Mover()) m->SetVehicle(d);
    if (FishCatcher* c = player.Catcher()) c->SetReduceTimeCatch(d->ReduceTimeCatch);
}
