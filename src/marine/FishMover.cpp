/*
 * Moves a fish in one of two ways: swimming forward while turning toward a target rotation, or
 * sliding along a straight tween during which swimming stands still. The steering methods only
 * choose the target rotation; UpdateMove does the turning and moving. Speeds come from
 * ReCalculateSpeed, which runs again whenever the config or the escaping or turning-back state
 * changes.
 */
#include "src/marine/FishMover.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "src/game/GameManager.h"
#include "src/marine/FishPool.h"

namespace {

// Without a game manager the speed comes from a default-built config, so a fish can still swim.
float BaseMoveSpeed() {
    if (GameManager* gm = GameManager::Ins()) return gm->Configs().CatchMoveSpeed;
    return AquariumConfigs{}.CatchMoveSpeed;
}

} // namespace

void FishMover::Awake() {
    configChanged_ = GameManager::OnChangeFishConfig.Subscribe([this] { ReCalculateSpeed(); });
}

void FishMover::SetConfig(std::shared_ptr<FishMoverConfigs> config) {
    configs = std::move(config);
    if (configs) moveConfig = configs->FreeMoveConfig;
    ReCalculateSpeed();
}

void FishMover::Init(bool free) {
    isFree = free;
    if (configs) moveConfig = free ? configs->FreeMoveConfig : configs->LimitMoveConfig;
    isEscaping = false;
    isTurningBack = false;
    ReCalculateSpeed();
}

void FishMover::SetPool(FishPool* p) {
    pool.Reset(p);
}

void FishMover::Active(bool value) {
    isActive = value;
    if (!value) StopSlide();
}

void FishMover::StopSlide() {
    slideTween.Kill();
    // The flag is cleared here by hand, as a slide cut short must not depend on the tween's
    // completion callback to let the fish swim again.
    isSlliding = false;
}

void FishMover::SetEscapeState(bool value) {
    isEscaping = value;
    ReCalculateSpeed();
}

void FishMover::SetTurningBackState(bool value) {
    if (isTurningBack == value) return;
    isTurningBack = value;
    ReCalculateSpeed();
}

void FishMover::ReCalculateSpeed() {
    // Re-read the free/limited set too: a config refresh may have replaced its values.
    if (configs) moveConfig = isFree ? configs->FreeMoveConfig : configs->LimitMoveConfig;
    const float escapePercent = configs ? configs->EscapeMovePercent : 0.0f;
    const float escapeRotation = configs ? configs->EscapeRotationSpeed : 0.0f;
    float percent = moveConfig.BaseMoveSpeedPercent;
    rotationSpeed = moveConfig.BaseRotationSpeed;
    // Turning back wins over escaping; the escape values apply again once the fish is in bounds.
    // The percent is a plain factor: a base speed of 2 with 1.5 gives 3.
    if (isTurningBack) {
        percent = moveConfig.TurnBackMoveSpeedPercent;
        rotationSpeed = moveConfig.TurnBackRotationSpeed;
    } else if (isEscaping) {
        percent = escapePercent;
        rotationSpeed = escapeRotation;
    }
    moveSpeed = BaseMoveSpeed() * percent;
}

void FishMover::UpdateMove(const glm::vec3& injectPosition) {
    if (isSlliding || !isActive) return;
    engine::Transform& t = transform();
    const float dt = engine::Time::DeltaTime();
    t.SetPosition(injectPosition + t.Forward() * moveSpeed * dt);
    // The share of the remaining turn made this frame: speed 2 at 0.02 seconds gives 0.04. The
    // clamp keeps a long frame from turning past the target.
    const float f = glm::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    glm::quat from = t.Rotation();
    glm::quat to = targetRotation;
    if (glm::dot(to, to) < 1e-12f) return; // no target picked yet
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    const glm::quat q = from * (1.0f - f) + to * f;
    // Blending shortens the quaternion, so it is brought back to unit length, unless it is too
    // close to zero to divide by.
    if (glm::dot(q, q) > 1e-12f) t.SetRotation(glm::normalize(q));
}

void FishMover::LookToward(const glm::vec3& direction) {
    // A zero direction, such as a diver exactly above the fish, has no heading to offer, so the
    // old target stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    glm::quat q = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    // Dropping z can leave the target off unit length; UpdateMove normalizes after blending, so it
    // is used there as it is.
    q.z = 0.0f;
    targetRotation = q;
}

void FishMover::MoveToWard(const glm::vec3& target) {
    const glm::vec3 p = transform().Position();
    LookToward({target.x - p.x, 0.0f, target.z - p.z});
}

void FishMover::Escape(const glm::vec3& agentPosition) {
    // When the caller answers false the present heading is kept, so the fish does not turn away
    // anew on each request.
    if (!escapeCaller.Call()) return;
    const glm::vec3 p = transform().Position();
    LookToward({p.x - agentPosition.x, 0.0f, p.z - agentPosition.z});
}

void FishMover::RandomDirection() {
    if (!randomMoveCaller.Call()) return;
    // The angle is counted from where the fish faces now, up to the limit on either side, so the
    // heading wanders.
    const float angle = engine::Random::Range(-Y_TURN_ANGLE, Y_TURN_ANGLE);
    const glm::vec3 dir = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * transform().Forward();
    LookToward(dir);
}

bool FishMover::Slide(const glm::vec3& injectPosition) {
    if (!configs || !configs->CanSlide || !isFree || isSlliding) return false;
    // Without a tween runner the slide would never end and freeze the fish.
    if (!engine::TweenRunner::Current()) return false;
    engine::Transform& t = transform();
    const glm::vec3 target = injectPosition + t.Forward() * configs->JumpDistance;
    FishPool* p = pool.Get();
    // The landing point must lie within the pool, or the slide would carry the fish out of its
    // area.
    if (!p || !p->IsInBound(target)) return false;
    // Asked last, so a jump is requested only when nothing else stands against it.
    if (!jumpCaller.Call()) return false;
    // From here UpdateMove returns early and the tween alone sets the position.
    isSlliding = true;
    const glm::vec3 dir = target - t.Position();
    if (glm::dot(dir, dir) > 1e-12f) t.SetRotation(glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0)));
    engine::Transform* tr = &t;
    auto tween = engine::Tween::To([tr] { return tr->Position(); }, [tr](const glm::vec3& v) { tr->SetPosition(v); },
                                   target, configs->SlideTime);
    tween.SetEase(engine::Ease::Linear).SetTarget(this).OnComplete([this] { isSlliding = false; });
    // Kept so that StopSlide can end the slide when the fish is switched off.
    slideTween = tween;
    return true;
}
