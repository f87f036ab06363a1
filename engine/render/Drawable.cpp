/*
 * Ties a drawable to its world's renderer from Awake to OnDestroy and answers visibility queries
 * through it. Disabling does not unregister it.
 */
#include "engine/render/Drawable.h"

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void Drawable::Awake() {
    Renderer::Of(GetWorld()).AddDrawable(this);
}

void Drawable::OnDestroy() {
    if (auto* r = GetWorld().GetSystem<Renderer>()) r->RemoveDrawable(this);
}

bool Drawable::IsVisible() const {
    // Tested first, so the world is asked for only once the object is in one. Without a renderer
    // the answer is false.
    if (!IsAwake() || !gameObject().InWorld()) return false;
    auto* r = GetWorld().GetSystem<Renderer>();
    return r && r->IsVisible(WorldBounds(), gameObject().Layer());
}

} // namespace engine
