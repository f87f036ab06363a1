#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Keeps its object on a bone of an animated model (after the frame's animation).
class AnimationBoneFollower : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;

    void LateUpdate() override;
};
