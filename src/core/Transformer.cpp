/*
 * Moves, turns and scales an object through tweens, and can chase a moving target with a per-frame
 * routine. Three tween handles cover position, rotation and scale, and a new tween on a channel
 * kills the one before it, so two never write the same value. Movement and rotation act on the
 * object itself, while the scale effects act on Graphic(), which is the object's own transform
 * when no graphic is set.
 */
#include "src/core/Transformer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"
#include <algorithm>
#include <cmath>

namespace BrivoExtension::Common {
namespace {

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot and jitter around it: from 1.9 towards 2.0 with
    // maxDelta 0.5 the result is 2.0.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Climbs to an apex, then drops onto the target, closing in on x and z during both phases. The
// parameters are taken by value because the coroutine outlives the call, and references would
// dangle after the first co_await.
engine::Routine Chase(engine::Ref<engine::GameObject> mover, engine::Ref<engine::GameObject> target,
                      CollectFishMotion m, std::function<void()> finish) {
    if (!mover) co_return;
    // Fixed once from the starting height, whereas the goal is read again on each frame so that a
    // moving target is followed.
    const float apex = mover->transform().Position().y + m.height;
    bool reachedApex = false;
    while (true) {
        engine::GameObject* t = target.Get();
        engine::GameObject* g = mover.Get();
        if (!t || !g) co_return; // the bag went away: nothing left to land in
        engine::Transform* self = &g->transform();
        const glm::vec3 goal = t->transform().Position();
        glm::vec3 p = self->Position();
        const float d = glm::distance(p, goal);
        // Shrinks the mover as it closes in: full size from distance 3, 0.8 at 2.4, and never
        // below 0.5.
        self->SetLocalScale(glm::vec3(std::clamp(d / 3.0f, 0.5f, 1.0f)));
        // The apex must come first, so a mover that starts beside its target still makes the jump.
        if (reachedApex && d < 0.5f) {
            if (finish) finish();
            co_return;
        }
        const float dt = engine::Time::DeltaTime();
        if (!reachedApex) {
            // Covers a share of the remaining gap: jumpSpeed 5 with dt 0.1 closes half of it. The
            // clamp keeps a long frame from overshooting.
            p.y += (apex - p.y) * std::clamp(m.jumpSpeed * dt, 0.0f, 1.0f);
            // The gap shrinks by shares and may not close fully, hence the tolerance.
            if (std::abs(p.y - apex) < 0.2f) reachedApex = true;
        } else {
            p.y = MoveTowards(p.y, goal.y, m.downSpeed * dt);
        }
        // Faster while far away: the factor is 2 from distance 2 upwards and falls to 1 at
        // distance 1 and below.
        const float step = std::clamp(d, 1.0f, 2.0f) * m.upMoveSpeed * dt;
        p.x = MoveTowards(p.x, goal.x, step);
        p.z = MoveTowards(p.z, goal.z, step);
        self->SetPosition(p);
        co_await engine::Wait::NextFrame();
    }
}

} // namespace

engine::Transform& Transformer::Graphic() const {
    engine::GameObject* g = graphic.Get();
    return g ? g->transform() : transform();
}

void Transformer::StartJump(const glm::vec3& target, float time, float force, bool local, Finish finish) {
    movingTween.Kill();
    scaleTween.Kill();
    engine::Transform& g = Graphic();
    // Each half of the pulse takes time / 2, so the graphic is back at scale 1 as the jump lands:
    // 0.6 seconds means 0.3 up and 0.3 down.
    scaleTween = engine::Sequence::Create()
                     .Append(engine::TransformTween::Scale(g, 1.2f, time / 2).SetEase(engine::Ease::InOutSine))
                     .Append(engine::TransformTween::Scale(g, 1.0f, time / 2).SetEase(engine::Ease::InOutSine))
                     .SetTarget(&g.gameObject());
    auto tween = local ? engine::TransformTween::LocalJump(transform(), target, force, time)
                       : engine::TransformTween::Jump(transform(), target, force, time);
    tween.SetEase(engine::Ease::Linear);
    if (finish) tween.OnComplete(std::move(finish));
    movingTween = tween;
}

void Transformer::Jump(const glm::vec3& targetPosition, float time, float force, Finish finish) {
    StartJump(targetPosition, time, force, false, std::move(finish));
}

void Transformer::LocalJump(const glm::vec3& targetPosition, float time, float force, Finish finish) {
    StartJump(targetPosition, time, force, true, std::move(finish));
}

void Transformer::Jump(engine::Transform& target, Finish finish) {
    KillChase();
    // On an inactive object the old chase is still stopped, but no new one starts and finish is
    // not called.
    if (!gameObject().ActiveInHierarchy()) return;
    chase_ = StartRoutine(Chase(engine::Ref<engine::GameObject>(&gameObject()),
                                engine::Ref<engine::GameObject>(&target.gameObject()), collectFishMotion_,
                                std::move(finish)));
}

void Transformer::WorldMove(const glm::vec3& targetPosition, float time, Finish finish) {
    movingTween.Kill();
    movingTween = engine::TransformTween::Move(transform(), targetPosition, time)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this, finish = std::move(finish)] {
                          if (finish) finish();
                          // Runs after finish, so it replaces a scale tween that finish may have
                          // started on this object.
                          ImpressScale();
                      });
}

void Transformer::LocalMove(const glm::vec3& targetPosition, float time) {
    movingTween.Kill();
    movingTween = engine::TransformTween::LocalMove(transform(), targetPosition, time)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { ImpressScale(); });
}

void Transformer::WorldRotate(const glm::vec3& targetRotation, float time) {
    // Shared with LocalRotate, so a world turn and a local turn replace each other.
    rotateTween.Kill();
    rotateTween = engine::TransformTween::Rotate(transform(), targetRotation, time).SetEase(engine::Ease::Linear);
}

void Transformer::LocalRotate(const glm::vec3& targetRotation, float time) {
    rotateTween.Kill();
    rotateTween = engine::TransformTween::LocalRotate(transform(), targetRotation, time).SetEase(engine::Ease::Linear);
}

void Transformer::Scale(float scale, float time, Finish finish) {
    scaleTween.Kill();
    auto tween = engine::TransformTween::Scale(Graphic(), scale, time);
    if (finish) tween.OnComplete(std::move(finish));
    scaleTween = tween;
}

void Transformer::ScaleUp() {
    scaleTween.Kill();
    // Starts from zero whatever scale the killed tween left behind.
    Graphic().SetLocalScale(glm::vec3(0.0f));
    scaleTween = engine::TransformTween::Scale(Graphic(), 1.0f, timeScaleUp);
}

void Transformer::ImpressScale() {
    scaleTween.Kill();
    engine::Transform& g = Graphic();
    scaleTween = engine::Sequence::Create()
                     .Append(engine::TransformTween::Scale(g, 1.2f, 0.1f).SetEase(engine::Ease::InOutSine))
                     .Append(engine::TransformTween::Scale(g, 1.0f, 0.2f).SetEase(engine::Ease::InOutSine))
                     .SetTarget(&g.gameObject());
}

void Transformer::ResetGraphicScale() {
    Graphic().SetLocalScale(glm::vec3(1.0f));
}

void Transformer::SetPosition(const glm::vec3& p) {
    // A running move would otherwise overwrite the new position on its next step.
    movingTween.Kill();
    transform().SetPosition(p);
}

void Transformer::SetLocalPosition(const glm::vec3& p) {
    movingTween.Kill();
    transform().SetLocalPosition(p);
}

bool Transformer::IsMoving() const {
    // chase_ is not cleared when Chase ends by itself, so a valid handle is not proof enough and
    // the scheduler is asked too.
    return movingTween.IsActive() || (chase_.Valid() && GetWorld().Routines().IsRunning(chase_));
}

void Transformer::KillChase() {
    if (chase_.Valid()) StopRoutine(chase_);
    chase_ = {};
}

void Transformer::KillAll() {
    movingTween.Kill();
    scaleTween.Kill();
    rotateTween.Kill();
    KillChase();
}

// Deactivation stops hosted routines anyway; forget the handle so IsMoving stays honest.
void Transformer::OnDisable() {
    // Tweens are left alone here; only the chase is dropped.
    KillChase();
}

void Transformer::OnDestroy() {
    // The completion callbacks of the moves hold a raw this, so their tweens must not outlive the
    // component.
    KillAll();
}

} // namespace BrivoExtension::Common
