/*
 * Copies the target's position, but not its rotation or scale; without a target the object stays
 * put.
 */
#include "src/player/catch/AnimationBoneFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void AnimationBoneFollower::LateUpdate() {
    if (engine::GameObject* t = target.Get()) transform().SetPosition(t->transform().Position());
}
