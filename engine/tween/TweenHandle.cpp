/*
 * Forwards each handle call to the owning runner, looked up afresh through Runner() every time.
 * Two checks protect a call: the lookup yields null once the runner is gone, and the runner itself
 * compares the id's generation, so a stale id reads as inactive, zero or no effect.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

bool TweenHandle::IsActive() const {
    TweenRunner* r = Runner();
    return r && r->IsActive(id_);
}

bool TweenHandle::IsPlaying() const {
    TweenRunner* r = Runner();
    return r && r->IsPlaying(id_);
}

void TweenHandle::Kill(bool complete) {
    if (TweenRunner* r = Runner()) r->Kill(id_, complete);
}

void TweenHandle::Complete() {
    if (TweenRunner* r = Runner()) r->Complete(id_);
}

void TweenHandle::Pause() {
    if (TweenRunner* r = Runner()) r->SetPaused(id_, true);
}

void TweenHandle::Play() {
    if (TweenRunner* r = Runner()) r->SetPaused(id_, false);
}

float TweenHandle::Duration() const {
    TweenRunner* r = Runner();
    return r ? r->Duration(id_) : 0.0f;
}

float TweenHandle::Elapsed() const {
    TweenRunner* r = Runner();
    return r ? r->Elapsed(id_) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    TweenRunner* r = Runner();
    return r ? r->CompletedLoops(id_) : 0;
}

} // namespace engine
