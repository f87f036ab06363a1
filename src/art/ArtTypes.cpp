/*
 * Makes the art code known to the engine in one pass: first the component types with their
 * editable fields, then the meshes, avatars and particle presets. It needs to run before objects
 * that use these names wake, since components such as ArtMeshCollider look their mesh up by name
 * at that moment.
 */
#include "src/art/ArtTypes.h"

#include "engine/assets/TypeBuilder.h"
#include "src/art/AnimatorPreset.h"
#include "src/art/ArtAvatars.h"
#include "src/art/ArtCatalog.h"
#include "src/art/ArtMeshCollider.h"
#include "src/art/ArtObstacles.h"
#include "src/art/DiverArt.h"
#include "src/art/FishArt.h"
#include "src/art/ModelMeshes.h"
#include "src/art/MoneyPileArt.h"
#include "src/art/ParticlePresets.h"
#include "src/art/PetMeshes.h"
#include "src/art/VehicleMeshes.h"
#include "src/art/VisitorArt.h"

namespace game {

void RegisterArtTypes() {
    using engine::RegisterComponent;
    // The member pointers are checked by the compiler but the quoted names are not, so renaming a
    // member leaves its registered name as it was.
    RegisterComponent<DiverArt>("DiverArt")
        .Field("showFins", &DiverArt::showFins)
        .Field("showFullMarker", &DiverArt::showFullMarker)
        .Field("castShadows", &DiverArt::castShadows);
    RegisterComponent<FishArt>("FishArt").Field("kind", &FishArt::kind).Field("castShadows", &FishArt::castShadows);
    RegisterComponent<ArtMeshCollider>("ArtMeshCollider").Field("mesh", &ArtMeshCollider::mesh);
    // Values are registered without limits; ArtObstacles clamps footprint itself when it wakes.
    RegisterComponent<ArtObstacles>("ArtObstacles")
        .Field("footprint", &ArtObstacles::footprint)
        .Field("minHeight", &ArtObstacles::minHeight);
    RegisterComponent<AnimatorPreset>("AnimatorPreset")
        .Field("state", &AnimatorPreset::state)
        .Field("speed", &AnimatorPreset::speed)
        .Field("catching", &AnimatorPreset::catching)
        .Field("normalizedTime", &AnimatorPreset::normalizedTime);
    RegisterComponent<MoneyPileArt>("MoneyPileArt")
        .Field("kind", &MoneyPileArt::kind)
        .Field("amount", &MoneyPileArt::amount)
        .Field("castShadows", &MoneyPileArt::castShadows);
    RegisterComponent<VisitorArt>("VisitorArt")
        .Field("variant", &VisitorArt::variant)
        .Field("castShadows", &VisitorArt::castShadows);
    ArtCatalog::RegisterMeshes();
    ArtAvatars::Register();
    VehicleMeshes::RegisterAvatars();
    PetMeshes::RegisterAvatars();
    ModelMeshes::RegisterAvatars();
    ParticlePresets::Register();
}

} // namespace game
