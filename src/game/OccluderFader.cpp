/*
 * Fades scenery that hides the target and puts it back afterwards. Each LateUpdate clears the seen
 * marks, casts rays from the camera, marks or adds what they hit through Fade, and restores
 * whatever stayed unmarked. The faded_ list holds the original material values, so an entry must
 * be restored before it is dropped.
 */
#include "src/game/OccluderFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "src/game/CameraController.h"

#include <algorithm>

void OccluderFader::LateUpdate() {
    engine::GameObject* aim = target.Get();
    // Target() is empty until the controller has aimed a camera, so followTarget stands in. With
    // neither, no ray is cast and everything faded is restored.
    if (!aim)
        if (CameraController* c = CameraController::Ins()) aim = c->Target() ? c->Target() : c->followTarget.Get();
    for (Faded& f : faded_)
        f.seen = false;
    if (aim) {
        const glm::vec3 from = transform().Position();
        // The chest and the feet: scenery that hides only his legs still hides where he walks.
        for (const float height : {aimHeight, feetHeight}) {
            const glm::vec3 to = aim->transform().Position() + glm::vec3(0.0f, height, 0.0f);
            const float length = glm::length(to - from);
            // Also rules out a zero length in the division below and keeps the ray length
            // positive: at distance 10 the ray is 9.2 long.
            if (length <= 1.0f) continue;
            // Stop short of the target so what it stands in (water, its own body) never counts.
            const auto hits =
                engine::PhysicsWorld::Of(GetWorld()).RaycastAll(from, (to - from) / length, length - 0.8f, layerMask);
            for (const engine::RaycastHit& hit : hits)
                if (hit.collider && !hit.collider->transform().IsChildOf(aim->transform()))
                    Fade(hit.collider->gameObject());
        }
    }
    for (Faded& f : faded_)
        if (!f.seen) Restore(f);
    std::erase_if(faded_, [](const Faded& f) { return !f.seen; });
}

void OccluderFader::Fade(engine::GameObject& occluder) {
    for (engine::MeshRenderer* r : occluder.GetComponentsInChildren<engine::MeshRenderer>()) {
        auto it = std::find_if(faded_.begin(), faded_.end(), [r](const Faded& f) { return f.renderer.Get() == r; });
        // Values are saved only on the first hit. Saving again would record the faded alpha as the
        // original, and Restore would leave the object see-through.
        if (it == faded_.end()) {
            faded_.push_back(
                {engine::Ref<engine::MeshRenderer>(r), r->material.color.a, r->material.transparent, true});
            r->material.transparent = true;
            // The min never makes scenery more solid: alpha 1 drops to 0.3, while 0.2 stays 0.2.
            r->material.color.a = std::min(r->material.color.a, fadeAlpha);
        } else {
            it->seen = true;
        }
    }
}

// LateUpdate no longer runs once disabled, so the materials are put back here.
void OccluderFader::OnDisable() {
    for (Faded& f : faded_)
        Restore(f);
    faded_.clear();
}

void OccluderFader::Restore(Faded& f) {
    if (engine::MeshRenderer* r = f.renderer.Get()) {
        r->material.color.a = f.alpha;
        r->material.transparent = f.transparent;
    }
}
