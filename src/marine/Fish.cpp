/*
 * Runs a fish from spawn to capture: it dresses the fish in a pooled model, drives its mover and
 * animator each frame, and handles divers who come near or try to catch it. SetData brings the
 * model, SetPool decides where the fish lives and whether it is free, and Active switches it on,
 * in that order, since Active reads the free flag. A catch is a timed routine that ends in
 * success, StopCatch or a cancel reported to the catcher. Capture and return to the pool both
 * close a running catch first.
 */
#include "src/marine/Fish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "src/core/PoolObjects.h"
#include "src/core/Transformer.h"
#include "src/game/AquariumManager.h"
#include "src/game/CameraController.h"
#include "src/marine/FishModel.h"
#include "src/marine/FishMover.h"
#include "src/marine/FishPool.h"
#include "src/marine/IFishCatcher.h"
#include "src/marine/ProgressFollowPoint.h"
#include "src/player/triggers/ObjectTrigger.h"

using BrivoExtension::Common::PoolObjects;
using BrivoExtension::Common::RecylableObject;

namespace {

engine::Routine WaitToEscape(engine::Ref<FishMover> mover, std::function<void()> then) {
    // A mover gone mid-slide counts as stopped.
    auto stopped = [mover] { return !mover || !mover->IsSliding(); };
    // A fish that is not sliding skips the wait, so `then` runs without giving up a frame.
    if (!stopped()) co_await engine::Wait::Until(stopped);
    then();
}

} // namespace

void Fish::GetNeccessaryComponents() {
    Mariner::GetNeccessaryComponents();
    _mCollider.Reset(GetComponent<engine::Collider>());
    mover.Reset(GetComponent<FishMover>());
    transformer.Reset(GetComponent<BrivoExtension::Common::Transformer>());
    if (!progress) progress.Reset(GetComponentInChildren<ProgressFollowPoint>(true));
}

void Fish::OnSpawn() {
    RecylableObject::OnSpawn();
    if (auto* t = transformer.Get()) t->ResetGraphicScale();
}

void Fish::SetData(std::shared_ptr<MarinerData> value) {
    Mariner::SetData(std::move(value));
    ResetModel(Data() ? Data()->Prefab.Get() : nullptr);
    // The hidden graphics and the cleared flag go together: CheckVisible switches `main` only when
    // the flag changes, so if they disagreed the fish could stay invisible on screen.
    if (engine::GameObject* m = main.Get()) m->SetActive(false);
    canBeSaw = false;
}

// Gives the old model back before taking a new one. With no template, no pools or a failed spawn
// the fish is left without model and animator, which the other methods allow for.
void Fish::ResetModel(RecylableObject* modelTemplate) {
    if (FishModel* old = currentModel.Get()) old->Recyle();
    currentModel.Reset();
    animationController.Reset();
    PoolObjects* pools = PoolObjects::Ins();
    if (!modelTemplate || !pools) return;
    engine::Transform* parent = modelParent ? &modelParent->transform() : &transform();
    RecylableObject* spawned = pools->SpawnObject(modelTemplate, parent);
    if (!spawned) return;
    spawned->transform().SetLocalScale(glm::vec3(1.0f));
    auto* model = dynamic_cast<FishModel*>(spawned);
    currentModel.Reset(model);
    // An object that is not a FishModel still gets a default tuning, so `config` is not null when
    // CanSlide is read below.
    std::shared_ptr<FishMoverConfigs> config = model ? model->MoveConfig() : std::make_shared<FishMoverConfigs>();
    if (FishMover* m = mover.Get()) m->SetConfig(config);
    animationController.Reset(spawned->GetComponentInChildren<FishAnimationController>(true));
    if (auto* a = animationController.Get()) {
        a->ChangeAnim(AnimalAnimationState::Swim);
        a->KeepStateOnDisable(config->CanSlide);
    }
}

void Fish::ChangeAnim(AnimalAnimationState state) {
    if (auto* a = animationController.Get()) a->ChangeAnim(state);
}

// The mover gets its pool before Init picks the free or the limited move set. A null pool leaves
// the parent as it is.
void Fish::SetPool(FishPool* value, bool free) {
    pool.Reset(value);
    if (value) gameObject().SetParent(&value->gameObject(), true);
    ChangeAnim(AnimalAnimationState::Swim);
    transform().SetLocalScale(glm::vec3(1.0f));
    isFree = free;
    if (FishMover* m = mover.Get()) {
        m->SetPool(value);
        m->Init(free);
    }
}

void Fish::Active(bool value) {
    Mariner::Active(value);
    // Only a free fish can be touched or noticed by a diver; a confined one still swims, with
    // collider and trigger off.
    if (engine::Collider* c = _mCollider.Get()) c->SetEnabled(value && isFree);
    if (FishMover* m = mover.Get()) m->Active(value);
    if (ObjectTrigger* r = playerTrigger.Get()) r->Active(value && isFree);
}

// `reduceTime` is the share taken off: a catch time of 4 with 0.25 gives 4 - 1 = 3 seconds.
// Without data the catch takes 0 seconds.
float Fish::CatchDuration(float reduceTime) const {
    const float t = Data() ? Data()->CatchTime : 0.0f;
    return t - t * reduceTime;
}

void Fish::StartCatch(engine::Component* owner, IFishCatcher* catcher, float reduceTime) {
    if (isBeingCatched || !owner || !catcher) return;
    isBeingCatched = true;
    catcherOwner_.Reset(owner);
    catcher_ = catcher;
    const float duration = CatchDuration(reduceTime);
    // The ring only shows the catch; the routine below decides it, ring or not.
    if (ProgressFollowPoint* point = progress.Get())
        if (ProgressUI* ring = point->Follower()) {
            ring->Show();
            ring->StartProgress(duration, nullptr);
        }
    engine::Ref<Fish> self(this);
    catchRoutine_ = StartRoutine(engine::DelayThen(duration, [self] {
        Fish* f = self.Get();
        if (!f) return;
        // Both are copied out because StopCatch clears the fields. By the time CatchFish runs the
        // fish no longer counts as being caught, so a BeCatched call from there sends no cancel to
        // the catcher that just succeeded.
        engine::Ref<engine::Component> owner = f->catcherOwner_;
        IFishCatcher* c = f->catcher_;
        f->StopCatch();
        if (owner) c->CatchFish(f);
    }));
}

// Ends the catch without telling the catcher; CancelRunningCatch is the variant that reports it.
// Calling it with no catch running just clears the fields again.
void Fish::StopCatch() {
    if (catchRoutine_.Valid()) StopRoutine(catchRoutine_);
    catchRoutine_ = {};
    if (ProgressFollowPoint* point = progress.Get()) point->DestroyFollower();
    isBeingCatched = false;
    catcherOwner_.Reset();
    catcher_ = nullptr;
}

void Fish::CancelRunningCatch() {
    // Taken before StopCatch empties the fields. The raw catcher pointer may be used only while
    // its owner is alive, hence the check on `owner` below.
    engine::Ref<engine::Component> owner = catcherOwner_;
    IFishCatcher* c = catcher_;
    StopCatch();
    if (owner) c->CancelCatch(this);
}

void Fish::BeCatched() {
    // Caught by someone else (a worker) while a diver's catch runs: that catch must end here.
    if (isBeingCatched) CancelRunningCatch();
    Mariner::BeCatched();
    Splash();
    ChangeAnim(AnimalAnimationState::Catched);
    Active(false);
}

void Fish::Recyle() {
    if (!IsAvailable()) return;
    // Catch and escape routines end before the object goes back, so neither can act on the fish in
    // its next use.
    if (isBeingCatched) CancelRunningCatch();
    if (escapeRoutine_.Valid()) StopRoutine(escapeRoutine_);
    escapeRoutine_ = {};
    nearbyStranger.Reset();
    HideLock();
    RecylableObject::Recyle();
}

void Fish::OnPlayerGetInRange(engine::GameObject* fisherman) {
    Mariner::OnPlayerGetInRange(fisherman);
    nearbyStranger.Reset(fisherman);
    // A new arrival replaces a wait that is still pending, so just one escape can be due at a
    // time.
    if (escapeRoutine_.Valid()) StopRoutine(escapeRoutine_);
    engine::Ref<Fish> self(this);
    escapeRoutine_ = StartRoutine(WaitToEscape(mover, [self] {
        Fish* f = self.Get();
        // The diver may have left while the slide was finishing; then the fish has nothing to flee
        // from.
        if (!f || !f->nearbyStranger) return;
        if (FishMover* m = f->mover.Get()) m->SetEscapeState(true);
        f->ChangeAnim(AnimalAnimationState::QuickSwim);
    }));
}

void Fish::OnPlayerGetOutRange(engine::GameObject* fisherman) {
    Mariner::OnPlayerGetOutRange(fisherman);
    nearbyStranger.Reset();
    FishMover* m = mover.Get();
    if (m && m->IsSliding()) return;
    ChangeAnim(AnimalAnimationState::Swim);
    if (m) m->SetEscapeState(false);
}

void Fish::Splash() {
    PoolObjects* pools = PoolObjects::Ins();
    RecylableObject* tpl = waterSplashEffectPrefab.Get();
    if (!pools || !tpl) return;
    const glm::vec3 p = transform().Position();
    // In a pool the splash sits on the water surface above or below the fish; without one it
    // appears at the fish's own height.
    const float y = pool ? pool->SurfaceHeight() : p.y;
    if (RecylableObject* fx = pools->SpawnObject(tpl, glm::vec3(p.x, y, p.z)))
        fx->transform().SetLocalScale(glm::vec3(size));
}

void Fish::Update() {
    // One position is read for the whole frame: visibility, slide, steering and movement all start
    // from it.
    injectPosition = transform().Position();
    // Visibility is tested on one update in ten, even while the fish is inactive, so its graphics
    // still appear and vanish with the view.
    if (++numCheckSaw >= 10) {
        numCheckSaw = 0;
        CheckVisible();
    }
    if (!isActiving) return;
    if (canActive) {
        CheckWaterSurface();
        if (FishMover* m = mover.Get()) {
            // A slide has to be tried first: once it begins, IdleUpdate and UpdateMove both see
            // IsSliding and leave the fish to the tween.
            if (m->Slide(injectPosition))
                if (auto* a = animationController.Get()) a->Slide();
            IdleUpdate();
            m->UpdateMove(injectPosition);
        }
    }
    // A diver swims into resting fish, a fish being caught circles him and a fleeing one may
    // start beside him: none of them is ever drawn through his body.
    if (engine::GameObject* s = nearbyStranger.Get()) {
        engine::Transform& t = transform();
        const glm::vec3 p = t.Position();
        const glm::vec3 clear = ClearOfSwimmer(p, s->transform().Position(), s->transform().Forward());
        // A fish already clear gets its own position back unchanged, so the exact comparison is
        // enough to skip the write.
        if (clear != p) t.SetPosition(clear);
    }
}

// Works in the horizontal plane: finds the nearest point on the diver's body line and, if the fish
// is closer than the clearance, pushes it straight out to that distance. With the diver at the
// origin heading along +Z and a fish at x 0.3, z 0.5, the nearest point is (0, 0.5) and the
// distance 0.3, so the fish moves to x 0.65, z 0.5. Height plays no part in the test.
glm::vec3 Fish::ClearOfSwimmer(const glm::vec3& fish, const glm::vec3& diver, const glm::vec3& heading) {
    glm::vec2 along(heading.x, heading.z);
    const float length = glm::length(along);
    // A heading straight up or down has no horizontal part, and dividing by its length would fail,
    // so +Z stands in.
    along = length > 1e-5f ? along / length : glm::vec2(0.0f, 1.0f);
    const glm::vec2 centre(diver.x, diver.z), at(fish.x, fish.z);
    const glm::vec2 back = centre - along * kSwimmerBehind;
    // Distance along the body from its rear end, held within 0 to 1.9; the clamp is what gives the
    // capsule its round ends.
    const float t = glm::clamp(glm::dot(at - back, along), 0.0f, kSwimmerBehind + kSwimmerAhead);
    const glm::vec2 nearest = back + along * t;
    const glm::vec2 away = at - nearest;
    const float d = glm::length(away);
    if (d >= kSwimmerClearance) return fish;
    // Right on his spine: out to his side.
    const glm::vec2 out = d > 1e-5f ? away / d : glm::vec2(along.y, -along.x);
    const glm::vec2 moved = nearest + out * kSwimmerClearance;
    return {moved.x, fish.y, moved.y};
}

void Fish::CheckVisible() {
    bool seen = false;
    if (CameraController* cam = CameraController::Ins()) seen = cam->BeSeen(injectPosition);
    if (seen != canBeSaw) {
        canBeSaw = seen;
        if (engine::GameObject* m = main.Get()) m->SetActive(seen);
    }
    // Without a map manager nobody thins the sea: every fish stays awake.
    AquariumManager* am = AquariumManager::Ins();
    canActive = canBeSaw || !am || am->IsInRange(injectPosition);
}

void Fish::CheckWaterSurface() {
    FishMover* m = mover.Get();
    FishModel* model = currentModel.Get();
    if (!m || !model || !m->Configs() || !m->Configs()->CanSlide || !pool) return;
    // Height is measured on the model's first child where there is one, falling back to the
    // model's root.
    engine::Transform* probe =
        model->transform().ChildCount() > 0 ? model->transform().GetChild(0) : &model->transform();
    const bool underWater = probe->Position().y <= pool->SurfaceHeight();
    // `isOnSea` is true while the probe is at or under the surface, so a change in either
    // direction is one crossing and makes one splash.
    if (underWater != isOnSea) Splash();
    isOnSea = underWater;
}

// Picks a new heading on the 11th call. The count keeps rising during a slide, so a choice that
// came due then is made right after it. The caller must have checked that there is a mover.
void Fish::IdleUpdate() {
    FishMover* m = mover.Get();
    ++idleUpdateNum;
    if (idleUpdateNum < 11 || m->IsSliding()) return;
    idleUpdateNum = 0;
    FishPool* p = pool.Get();
    if (!p) return;
    isInbound = p->IsInBound(injectPosition);
    // Getting back into bounds comes before fleeing: outside, a nearby diver is ignored and the
    // fish heads for the pool's nearest way back.
    m->SetTurningBackState(!isInbound);
    if (isInbound) {
        if (engine::GameObject* s = nearbyStranger.Get())
            m->Escape(s->transform().Position());
        else
            m->RandomDirection();
    } else {
        m->MoveToWard(p->GetNearestBackPosition(injectPosition));
    }
}
