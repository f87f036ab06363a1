/*
 * Projects a world target to the screen, moves the element there and culls it when that fails;
 * enabling registers it with the UI system and places it at once, so it does not wait for the next
 * update.
 */
#include "engine/ui/WorldAnchor.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void WorldAnchor::OnEnable() {
    UiSystem::Of(GetWorld()).AddAnchor(this);
    Place();
}

void WorldAnchor::OnDisable() {
    if (auto* s = GetWorld().GetSystem<UiSystem>()) s->RemoveAnchor(this);
}

void WorldAnchor::Place() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const WorldToScreenFn& project = projection ? projection : UiSystem::Of(GetWorld()).WorldToScreen();
    GameObject* t = target.Get();
    // Cleared first, so each failed check below leaves the element hidden.
    shown_ = false;
    if (t && !t->IsDestroying() && project) {
        glm::vec3 screen = project(t->transform().Position() + worldOffset);
        if (screen.z > 0.0f) {
            RectTransform* parent = rt->ParentRect();
            glm::vec2 local = parent ? parent->ScreenPointToLocal(glm::vec2(screen)) : glm::vec2(screen);
            // Only x and y follow the target; the element keeps its own local z.
            glm::vec3 lp = transform().LocalPosition();
            transform().SetLocalPosition({local.x + screenOffset.x, local.y + screenOffset.y, lp.z});
            rt->Sync();
            shown_ = true;
        }
    }
    rt->SetCulled(!shown_);
}

} // namespace engine
