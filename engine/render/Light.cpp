/*
 * Keeps a light registered with its world's renderer from enable to disable.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void Light::OnEnable() {
    Renderer::Of(GetWorld()).AddLight(this);
}
void Light::OnDisable() {
    // Without a renderer there is nothing to leave.
    if (auto* r = GetWorld().GetSystem<Renderer>()) r->RemoveLight(this);
}

} // namespace engine
