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
    currentModel.Reset(nullptr);
    animator.Reset(nullptr);
    if (!model) return;
    engine::GameObject* made = engine::Instantiate(*model, &gameObject());
    if (!made) return;
    made->transform().SetLocalPosition(glm::vec3(0.0f));
    made->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    currentModel.Reset(made);
    animator.Reset(made->GetComponentInChildren<PetAnimator>());
    if (PetAnimator* a = animator.Get())
        a->ChangeState(inSea_ ? PetAnimationState::Swim : PetAnimationState::Locomotion);
}

void Pet::SetFollowTarget(engine::GameObject* node) {
    followTarget.Reset(node);
    hasLastTarget_ = false;
    targetSpeed_ = 0.0f;
}

glm::vec3 Pet::FollowPoint() const {
    const glm::vec3 here = transform().Position();
    const engine::GameObject* target = followTarget.Get();
    if (!target) return here;
    const glm::vec3 followed = target->transform().Position();
    const glm::vec3 d = followed - here;
    const float length = glm::length(d);
    if (length < 1e-5f) return followed;
    return followed - d / length * stopRange;
}

void Pet::PlaceBehindTarget() {
    const engine::GameObject* target = followTarget.Get();
    if (!target) return;
    glm::vec3 back = target->transform().Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    back.y = 0.0f;
    back = glm::length(back) > 1e-5f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
    PlaceAt(target->transform().Position() + back * stopRange);
    transform().SetRotation(target->transform().Rotation());
}

void Pet::PlaceAt(const glm::vec3& position) {
    if (auto* agent = GetComponent<PetAgent>())
        agent->Warp(position);
    else
        transform().SetPosition(position);
    targetMove = transform().Position();
    ResetProgress();
}

void Pet::TrackTargetSpeed() {
    const engine::GameObject* target = followTarget.Get();
    const float dt = engine::Time::DeltaTime();
    if (!target || dt <= 0.0f) return;
    const glm::vec3 p = target->transform().Position();
    if (hasLastTarget_) {
        const float now = glm::length(glm::vec2(p.x - lastTargetPos_.x, p.z - lastTargetPos_.z)) / dt;
        targetSpeed_ += (now - targetSpeed_) * std::clamp(8.0f * dt, 0.0f, 1.0f);
    }
    lastTargetPos_ = p;
    hasLastTarget_ = true;
}

void Pet::Update() {
    TrackTargetSpeed();
    if (const engine::GameObject* target = followTarget.Get();
        target && glm::distance(target->transform().Position(), transform().Position()) > catchUpDistance)
        PlaceBehindTarget();
    // Behind by more than its distance, the pet keeps up with the diver whatever its own pace.
    if (BotMover* m = mover.Get(); m && currentData) {
        const float behind = glm::distance(FollowPoint(), transform().Position());
        const float pace = behind > 0.5f ? std::max(MediumSpeed(), targetSpeed_ * kHurryFactor) : MediumSpeed();
        m->SetSpeed(pace);
    }
    Bot::Update();
    if (PetAnimator* a = animator.Get(); a && mover) a->SetSpeed(mover->SpeedPercent());
}

void Pet::OnEnterSea() {
    inSea_ = true;
    if (PetAnimator* a = animator.Get()) a->ChangeState(PetAnimationState::Swim);
    if (BotMover* m = mover.Get()) m->SetSpeed(MediumSpeed());
}

void Pet::OnExitSea() {
    inSea_ = false;
    if (BotMover* m = mover.Get()) m->SetSpeed(MediumSpeed());
    if (PetAnimator* a = animator.Get()) a->ChangeState(PetAnimationState::Locomotion);
}
