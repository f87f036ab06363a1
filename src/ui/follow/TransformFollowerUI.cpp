/*
 * Keeps a pooled UI element over a world object. Spawning clears its visibility flags and adds it
 * to the manager, which then calls Place each frame; recycling or destruction removes it again.
 * Place works out whether there is a point on screen, and ApplyCulling combines that with the
 * anchor's own hidden flag.
 */
#include "src/ui/follow/TransformFollowerUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/follow/TransformFollowerManager.h"

#include <cmath>

TransformFollowerUI& TransformFollowerUI::SetFollowTarget(engine::GameObject* followTarget) {
    target.Reset(followTarget);
    // Clearing the target leaves the last remembered position in place.
    if (followTarget) targetPosition = followTarget->transform().Position();
    return *this;
}

TransformFollowerUI& TransformFollowerUI::SetParent(engine::RectTransform* uiParent) {
    parent.Reset(uiParent);
    return *this;
}

TransformFollowerUI& TransformFollowerUI::ResetTransform() {
    // The pool may hand back an element that was still scaled or turned from its last use.
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalScale(glm::vec3(1.0f));
    return *this;
}

TransformFollowerUI& TransformFollowerUI::ResetPos() {
    Place();
    return *this;
}

void TransformFollowerUI::ScaleUp() {
    // Growing and shrinking share one tween, so a quick reversal continues from the current scale
    // instead of two tweens competing.
    tween.Kill();
    tween = engine::TransformTween::Scale(transform(), kScaleUp, kScaleTime).SetEase(engine::Ease::InOutSine);
}

void TransformFollowerUI::ScaleDown() {
    tween.Kill();
    tween = engine::TransformTween::Scale(transform(), 1.0f, kScaleTime).SetEase(engine::Ease::InOutSine);
}

float TransformFollowerUI::GetRightZAngle(glm::vec2 direction) {
    // Degrees from the positive x axis: (0, 1) gives 90, (-1, 0) gives 180 and (0, -1) gives -90.
    return std::atan2(direction.y, direction.x) * 180.0f / 3.14159265358979f;
}

void TransformFollowerUI::SetHiddenByAnchor(bool hidden) {
    hiddenByAnchor_ = hidden;
    ApplyCulling();
}

void TransformFollowerUI::Place() {
    engine::RectTransform* rt = rect.Get();
    TransformFollowerManager* manager = TransformFollowerManager::Ins();
    std::optional<glm::vec2> anchor;
    if (rt && manager) {
        engine::GameObject* t = target.Get();
        engine::RectTransform* within = parent ? parent.Get() : rt->ParentRect();
        // The remembered position needs no live target; otherwise a target that is missing,
        // inactive or being destroyed leaves `anchor` empty.
        if (notFollowByTransform)
            anchor = manager->GetAnchorPos(within, targetPosition);
        else if (t && !t->IsDestroying() && t->ActiveInHierarchy())
            anchor = manager->GetAnchorPos(within, t->transform().Position());
    }
    shown_ = anchor.has_value();
    if (shown_) {
        targetAnchorPos = *anchor;
        const glm::vec3 lp = transform().LocalPosition();
        // Only x and y follow the target; the local depth is kept.
        transform().SetLocalPosition({anchor->x, anchor->y, lp.z});
        rt->Sync();
        FollowUpdate();
    }
    ApplyCulling();
}

void TransformFollowerUI::ApplyCulling() {
    // Culling leaves the object active, so PlaceAll still visits it and can show it again.
    if (engine::RectTransform* rt = rect.Get()) rt->SetCulled(!shown_ || hiddenByAnchor_);
}

void TransformFollowerUI::Awake() {
    if (!rect) rect.Reset(GetComponent<engine::RectTransform>());
    OnCreate();
}

void TransformFollowerUI::OnSpawn() {
    RecylableObject::OnSpawn();
    hiddenByAnchor_ = false;
    // Starts hidden until the first placement succeeds, so a reused element does not flash at its
    // old spot.
    shown_ = false;
    ApplyCulling();
    if (TransformFollowerManager* m = TransformFollowerManager::Ins()) m->Add(*this);
}

void TransformFollowerUI::Recyle() {
    RecyleNow();
}

void TransformFollowerUI::RecyleNow() {
    tween.Kill();
    if (TransformFollowerManager* m = TransformFollowerManager::Ins()) m->Remove(*this);
    target.Reset();
    // Calls the base version by name; a virtual call would come back through Recyle into this
    // method without end.
    RecylableObject::Recyle();
}

void TransformFollowerUI::OnDestroy() {
    tween.Kill();
    if (TransformFollowerManager* m = TransformFollowerManager::Ins()) m->Remove(*this);
}
