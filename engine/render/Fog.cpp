/*
 * Lists the fog with its world's renderer while enabled; disabling copes with a renderer that no
 * longer exists.
 */
#include "engine/render/Fog.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void Fog::OnEnable() {
    Renderer::Of(GetWorld()).AddFog(this);
}
void Fog::OnDisable() {
    if (auto* r = GetWorld().GetSystem<Renderer>()) r->RemoveFog(this);
}

} // namespace engine
