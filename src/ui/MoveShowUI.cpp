/*
 * Snaps the element to one marker and tweens it to the other; with either marker missing it stays
 * put.
 */
#include "src/ui/MoveShowUI.h"

#include "engine/tween/TransformTween.h"

void MoveShowUI::Show() {
    running_.Kill();
    engine::GameObject* from = start.Get();
    engine::GameObject* to = end.Get();
    if (!from || !to) return;
    transform().SetPosition(from->transform().Position());
    running_ = engine::TransformTween::Move(transform(), to->transform().Position(), kTime);
}
