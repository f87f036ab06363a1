/*
 * Gives a creature its visible model and swaps it when the kind changes. Awake and SetData both
 * lead to SetKind, which looks the kind up, retires the old parts and hangs new ones under the
 * same object. A child named "Body" is the sign that a model exists, so a model set before Awake
 * is kept.
 */
#include "src/art/FishArt.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/art/ArtParts.h"
#include "src/art/FishMeshes.h"

namespace game {

void FishArt::Awake() {
    if (!gameObject().FindChild("Body")) SetKind(kind);
}

void FishArt::SetData(std::shared_ptr<MarinerData> data) {
    if (!data || (data->ID == kind && gameObject().FindChild("Body"))) return;
    SetKind(data->ID);
}

void FishArt::SetKind(const std::string& newKind) {
    const FishMeshes::Kind* k = FishMeshes::FindKind(newKind);
    // Checked before anything is touched, so an unknown kind leaves both the current model and
    // `kind` as they were.
    if (!k) {
        engine::Log::Warningf("FishArt on '{}': no art for creature '{}'", gameObject().Path(), newKind);
        return;
    }
    kind = newKind;
    if (engine::GameObject* old = gameObject().FindChild("Body")) {
        // Renamed first so the new parts are found by path at once.
        old->SetName("Body (old)");
        if (gameObject().InWorld()) gameObject().GetWorld()->Destroy(old);
    }
    if (k->swims) {
        auto& body = ArtParts::Add(gameObject(), "Body", k->name + " Body", {0, 0, 0}, {}, castShadows);
        // The tail is a child of the body, so it follows the body's movement and adds its own.
        ArtParts::Add(body, "Tail", k->name + " Tail", {0, 0, FishMeshes::TailJoint(*k)}, {}, castShadows);
    } else {
        ArtParts::Add(gameObject(), "Body", k->name, {0, 0, 0}, {}, castShadows);
    }
    // Comes last because the parts the animator has to find were only just created.
    if (auto* animator = GetComponent<engine::Animator>()) animator->Rebind();
}

} // namespace game
