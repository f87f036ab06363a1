/*
 * Copies the renderer's visibility into its enabled flag on every update, skipping a missing
 * renderer.
 */
#include "src/core/AutoActiveRenderer.h"

namespace BrivoExtension::Common {

void AutoActiveRenderer::Update() {
    if (engine::Drawable* r = _renderer.Get()) r->SetEnabled(r->IsVisible());
}

} // namespace BrivoExtension::Common
