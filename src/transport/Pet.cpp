/*
 * Drives a companion that follows a node by the path the node took. Each Update first records the
 * node's speed and trail, then puts the pet back if it is too far off, picks a pace and runs the
 * base bot. PetFollowingState asks NextWaypoint for the goal, which trims trail_ and sets
 * onTrail_, and Update passes that flag on to the agent's easing. inSea_, switched by the
 * environment checker's events, selects both the record's speed and the animation.
 */
#include "src/transport/Pet.h"

#include "engine/assets/ObjectIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/data/PetData.h"
#include "src/npc/IBotAgent.h"
#include "src/player/EnvirontmentChecker.h"
#include "src/transport/PetAgent.h"
#include "src/transport/PetAnimator.h"
#include "src/transport/PetFollowingState.h"

#include <algorithm>

void Pet::GetNeccessaryComponents() {
    Bot::GetNeccessaryComponents();
    if (!environmentChecker) environmentChecker.Reset(GetComponentInChildren<EnvirontmentChecker>());
    // Copied after the base call, so a Mover set there is picked up.
    mover = Mover;
}

void Pet::RegisterEvents() {
    Bot::RegisterEvents();
    if (EnvirontmentChecker* c = environmentChecker.Get()) {
        subs_.push_back(c->OnEnterSea.Subscribe([this] { OnEnterSea(); }));
        subs_.push_back(c->OnExitSea.Subscribe([this] { OnExitSea(); }));
    }
}

void Pet::Init() {
    Bot::Init();
    stateMachine = std::make_unique<BrivoExtension::Common::StateMachine<Pet>>(this);
    stateMachine->ChangeState<PetFollowingState>();
}

void Pet::SetData(std::shared_ptr<PetData> data) {
    currentData = std::move(data);
    // Without a record the pet loses its model and its speed becomes 0.
    SpawnModel(currentData ? currentData->Model.Get() : nullptr);
    if (BotMover* m = mover.Get()) m->SetSpeed(MediumSpeed());
}

float Pet::MediumSpeed() const {
    if (!currentData) return 0.0f;
    return inSea_ ? currentData->SeaSpeed : currentData->GroundSpeed;
}

void Pet::SpawnModel(const engine::GameObject* model) {
    if (engine::GameObject* old = currentModel.Get()) {
        // Gone from view now; the object itself goes at the end of the frame.
        old->SetActive(false);
        GetWorld().Destroy(old);
    }
    // Cleared before the early returns, so neither reference is left on the model being destroyed.
    currentModel.Reset(nullptr);
    animator.Reset(nullptr);
    if (!model) return;
    engine::GameObject* made = engine::Instantiate(*model, &gameObject());
    if (!made) return;
    made->transform().SetLocalPosition(glm::vec3(0.0f));
    made->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    currentModel.Reset(made);
    animator.Reset(made->GetComponentInChildren<PetAnimator>());
    // A new animator starts in Locomotion, so a model swapped in at sea has to be told to swim.
    if (PetAnimator* a = animator.Get())
        a->ChangeState(inSea_ ? PetAnimationState::Swim : PetAnimationState::Locomotion);
}

void Pet::SetFollowTarget(engine::GameObject* node) {
    followTarget.Reset(node);
    // The next TrackTarget then only stores a position, so the jump from the old node to the new
    // one is not read as speed.
    hasLastTarget_ = false;
    targetSpeed_ = 0.0f;
    trail_.clear();
}

glm::vec3 Pet::NextWaypoint() {
    const engine::GameObject* target = followTarget.Get();
    if (!target) return transform().Position();
    const glm::vec3 here = transform().Position();
    // Height is ignored, so a diver swimming above or below the pet does not keep points from
    // being reached.
    auto flat = [](glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); };
    // Points reached, or passed (the pet is beyond them along the trail), are done with.
    auto passed = [&] {
        // With points at x = 0 and x = 1 and the pet at x = 0.4, it is 0.6 from the second point,
        // less than the 1 between them, so the first is dropped.
        if (trail_.size() < 2) return false;
        const glm::vec3 a = trail_[0], b = trail_[1];
        return flat(here, b) < flat(a, b);
    };
    while (!trail_.empty() && (flat(here, trail_.front()) < 0.35f || passed()))
        trail_.pop_front();
    const glm::vec3 followed = target->transform().Position();
    // The rest of the trail no longer than the distance kept: close enough to go straight (a
    // diver near in a straight line may still be round a corner).
    onTrail_ = false;
    if (trail_.empty()) return FollowPoint();
    // Adds the two ends first, then the gaps between points until the sum passes stopRange. With
    // ends of 0.5 and 0.2 and points 0.4 apart, the sum goes 0.7, 1.1, 1.5, 1.9 and stops there,
    // above 1.6, so the pet stays on the trail.
    float rest = flat(here, trail_.front()) + flat(trail_.back(), followed);
    for (std::size_t i = 1; i < trail_.size() && rest <= stopRange; ++i)
        rest += flat(trail_[i - 1], trail_[i]);
    if (rest <= stopRange) return FollowPoint();
    onTrail_ = true;
    return trail_.front();
}

glm::vec3 Pet::FollowPoint() const {
    const glm::vec3 here = transform().Position();
    const engine::GameObject* target = followTarget.Get();
    if (!target) return here;
    const glm::vec3 followed = target->transform().Position();
    const glm::vec3 d = followed - here;
    const float length = glm::length(d);
    // Avoids dividing by a length of almost zero.
    if (length < 1e-5f) return followed;
    // From 5 away the goal is 3.4 ahead; from 1 away it is 0.6 behind the pet, so the pet backs
    // off to its distance.
    return followed - d / length * stopRange;
}

void Pet::PlaceBehindTarget() {
    const engine::GameObject* target = followTarget.Get();
    if (!target) return;
    glm::vec3 back = target->transform().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    back.y = 0.0f;
    // A node facing straight up or down has no flat direction, so a fixed one is used.
    back = glm::length(back) > 1e-5f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
    PlaceAt(target->transform().Position() + back * stopRange);
    transform().SetRotation(target->transform().Rotation());
}

void Pet::PlaceAt(const glm::vec3& position) {
    if (auto* agent = GetComponent<PetAgent>())
        agent->Warp(position);
    else
        transform().SetPosition(position);
    // Read back from the transform because Warp may have changed the height.
    targetMove = transform().Position();
    // Old points would lead the pet back toward the place it was just taken from.
    trail_.clear();
    ResetProgress();
}

void Pet::TrackTarget() {
    const engine::GameObject* target = followTarget.Get();
    const float dt = engine::Time::DeltaTime();
    // A frame with no elapsed time gives no speed and would divide by zero.
    if (!target || dt <= 0.0f) return;
    const glm::vec3 p = target->transform().Position();
    if (hasLastTarget_) {
        const float now = glm::length(glm::vec2(p.x - lastTargetPos_.x, p.z - lastTargetPos_.z)) / dt;
        // Closes 16% of the gap in a 0.02 s frame; the clamp keeps a frame longer than 0.125 s
        // from overshooting.
        targetSpeed_ += (now - targetSpeed_) * std::clamp(8.0f * dt, 0.0f, 1.0f);
    }
    lastTargetPos_ = p;
    hasLastTarget_ = true;
    if (trail_.empty() || glm::distance(trail_.back(), p) >= kTrailStep) trail_.push_back(p);
    // The oldest point goes first, so a full trail still ends near the node.
    if (trail_.size() > kTrailPoints) trail_.pop_front();
}

void Pet::Update() {
    TrackTarget();
    if (const engine::GameObject* target = followTarget.Get();
        target && glm::distance(target->transform().Position(), transform().Position()) > catchUpDistance)
        PlaceBehindTarget();
    // Behind by more than its distance, the pet keeps up with the diver whatever its own pace.
    if (BotMover* m = mover.Get(); m && currentData) {
        const float behind = glm::distance(FollowPoint(), transform().Position());
        // With a medium speed of 4 and the diver at 6 the pace is 7.2; with the diver at 2 it
        // stays 4. Within 0.5 of its place the pet does not hurry.
        const float pace = behind > 0.5f ? std::max(MediumSpeed(), targetSpeed_ * kHurryFactor) : MediumSpeed();
        m->SetSpeed(pace);
    }
    Bot::Update();
    // Point to point along the trail at full speed; easing in only toward the final place.
    if (auto* agent = GetComponent<PetAgent>()) agent->easeIn = !onTrail_;
    if (PetAnimator* a = animator.Get(); a && mover) a->SetSpeed(mover->SpeedPercent());
}

void Pet::OnEnterSea() {
    // Set before the speed is updated, because MediumSpeed reads it.
    inSea_ = true;
    if (PetAnimator* a = animator.Get()) a->ChangeState(PetAnimationState::Swim);
    if (BotMover* m = mover.Get()) m->SetSpeed(MediumSpeed());
}

void Pet::OnExitSea() {
    inSea_ = false;
    if (BotMover* m = mover.Get()) m->SetSpeed(MediumSpeed());
    if (PetAnimator* a = animator.Get()) a->ChangeState(PetAnimationState::Locomotion);
}
