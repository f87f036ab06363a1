/*
 * Adds speed times frame time to the material's texture offset, so the scrolling speed does not
 * depend on the frame rate.
 */
#include "src/core/DoOffsetAnim.h"

#include "engine/core/Time.h"

namespace BrivoExtension::Common {

void DoOffsetAnim::Update() {
    engine::Drawable* r = render.Get();
    if (!r) return;
    r->material.textureOffset += deltaSpeed * engine::Time::DeltaTime();
}

} // namespace BrivoExtension::Common
