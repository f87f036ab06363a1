#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/core/RecylableObject.h"

namespace engine {
class SpriteRenderer;
}

/// A pooled print that stays, fades out and goes back to the pool.
class FootPrint : public BrivoExtension::Common::RecylableObject {
public:
    float timeStay = 1.0f;
    float timeFade = 1.0f;
    float originalAlpha = 1.0f;
    engine::Ref<engine::SpriteRenderer> sr;

    void OnSpawn() override;
    void Recyle() override;

private:
    engine::TweenHandle fade_;
};
