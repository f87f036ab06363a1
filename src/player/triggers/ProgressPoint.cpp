#include "src/player/triggers/ProgressPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/player/Player.h"
#include "src/player/triggers/Progress.h"

void ProgressPoint::Awake() {
    _mCollider.Reset(GetComponent<engine::Collider>());
    if (_mCollider) _mCollider->isTrigger = true;
}

void ProgressPoint::Active(bool value) {
    isActiving = value;
    if (_mCollider) _mCollider->SetEnabled(value);
}

void ProgressPoint::OnTriggerEnter(engine::Collider& other) {
    Progress* p = progress.Get();
    if (!isActiving || !p) return;
    p->Show();
    engine::Ref<ProgressPoint> self(this);
    engine::Ref<engine::GameObject> who(&other.gameObject());
    p->StartProgress([self, who] {
        ProgressPoint* point = self.Get();
        if (!point) return;
        if (point->progress) point->progress->Hide();
        engine::GameObject* g = who.Get();
        point->OnCompleteProgress(g ? g->GetComponent<Player>() : nullptr);
    });
}

void ProgressPoint::OnTriggerExit(engine::Collider&) {
    Progress* p = progress.Get();
    if (!isActiving || !p) return;
    p->Hide();
    p->Stop();
}
