/*
 * Runs one pooled print through its life: each spawn restores the opacity, waits timeStay, fades
 * the alpha to zero over timeFade and recycles. fade_ holds whichever timer is pending, so
 * spawning and recycling both kill it first and an old one cannot end a reused print early.
 */
#include "src/player/FootPrint.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "src/core/Extensions.h"

void FootPrint::OnSpawn() {
    RecylableObject::OnSpawn();
    fade_.Kill();
    engine::SpriteRenderer* sprite = sr.Get();
    if (!sprite) sprite = GetComponentInChildren<engine::SpriteRenderer>(true);
    BrivoExtension::Common::SetAlpha(sprite, originalAlpha);
    if (!sprite) {
        fade_ = engine::Tween::DelayedCall(timeStay + timeFade, [this] { Recyle(); });
        return;
    }
    fade_ = engine::Tween::To([sprite] { return sprite->material.color.a; },
                              [sprite](float a) { sprite->material.color.a = a; }, 0.0f, timeFade)
                .SetDelay(timeStay)
                .SetTarget(sprite)
                .OnComplete([this] { Recyle(); });
}

void FootPrint::Recyle() {
    fade_.Kill();
    RecylableObject::Recyle();
}
