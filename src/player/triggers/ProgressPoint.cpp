/*
 * Runs the assigned progress while something stands in the trigger volume and raises
 * OnCompleteProgress with the entering object once it ends. The running_ flag is set on entry and
 * cleared by completion, exit or Cancel, so switching the point off only hides and stops a
 * progress that is still under way.
 */
#include "src/player/triggers/ProgressPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/player/triggers/Progress.h"

void ProgressPoint::Awake() {
    _mCollider.Reset(GetComponent<engine::Collider>());
    if (_mCollider) _mCollider->isTrigger = true;
}

void ProgressPoint::Active(bool value) {
    isActiving = value;
    if (_mCollider) _mCollider->SetEnabled(value);
    // The exit of a switched-off point is ignored, so a running progress ends here.
    if (!value) Cancel();
}

void ProgressPoint::OnDisable() {
    Cancel();
}

void ProgressPoint::Cancel() {
    if (!running_) return;
    running_ = false;
    if (Progress* p = progress.Get()) {
        p->Hide();
        p->Stop();
    }
}

void ProgressPoint::OnTriggerEnter(engine::Collider& other) {
    Progress* p = progress.Get();
    if (!isActiving || !p) return;
    p->Show();
    running_ = true;
    // The callback can fire after this point or the visitor is gone, so it captures references it
    // can test instead of raw pointers.
    engine::Ref<ProgressPoint> self(this);
    engine::Ref<engine::GameObject> who(&other.gameObject());
    p->StartProgress([self, who] {
        ProgressPoint* point = self.Get();
        if (!point) return;
        point->running_ = false;
        if (point->progress) point->progress->Hide();
        point->OnCompleteProgress(who.Get());
    });
}

void ProgressPoint::OnTriggerExit(engine::Collider&) {
    Progress* p = progress.Get();
    if (!isActiving || !p) return;
    running_ = false;
    p->Hide();
    p->Stop();
}
