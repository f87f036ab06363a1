#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "src/core/RecylableObject.h"

/// A pooled icon that hops off to a random spot near where it was spawned, fades out and goes
/// back to its pool (real time).
class JumpIcon : public BrivoExtension::Common::RecylableObject {
public:
    engine::Ref<engine::UiImage> mainImage;
    float range = 50.0f;
    float forceJump = 25.0f;
    float timeJump = 0.3f;
    float timeFade = 0.5f;

    void OnSpawn() override;
    void Recyle() override;
    void OnDestroy() override {
        start_.Kill();
        running_.Kill();
    }

private:
    /// Placed by now: the pool positions the icon after OnSpawn.
    void Jump();

    engine::Tween start_;
    engine::Sequence running_;
};
