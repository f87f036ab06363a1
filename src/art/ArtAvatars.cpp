#include "src/art/ArtAvatars.h"

#include "engine/render/MeshKit.h"
#include "engine/render/MeshSnapshot.h"
#include "engine/ui/SpriteStore.h"
#include "src/art/FishMeshes.h"
#include "src/core/FileCache.h"

#include <glm/gtc/matrix_transform.hpp>

namespace game {

std::string ArtAvatars::SpriteName(const std::string& creatureId) {
    return "avatars/" + creatureId;
}

engine::Image ArtAvatars::Render(const std::string& creatureId, int size) {
    const FishMeshes::Kind* kind = FishMeshes::FindKind(creatureId);
    if (!kind) return {};
    engine::MeshSnapshot::Options options;
    options.width = size;
    options.height = size;
    engine::Mesh mesh;
    if (kind->swims) {
        // Side on, a little from the front and above, so the head, fins and tail all show.
        mesh = FishMeshes::Body(creatureId);
        engine::MeshKit::Append(mesh, FishMeshes::Tail(creatureId),
                                glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, FishMeshes::TailJoint(*kind)}));
        options.viewDirection = {-0.8f, -0.3f, -0.35f};
        // Wide flat swimmers (rays) show their shape from above, not edge on.
        mesh.RecalculateBounds();
        const glm::vec3 e = mesh.bounds.Extents();
        if (e.y < e.x) options.viewDirection = {-0.35f, -0.85f, -0.4f};
    } else {
        // Sea-floor kinds lie flat: seen mostly from above.
        mesh = FishMeshes::FloorCreature(creatureId);
        options.viewDirection = {-0.45f, -0.8f, -0.4f};
    }
    mesh.RecalculateBounds();
    return engine::MeshSnapshot::Render(mesh, options);
}

void ArtAvatars::Register() {
    auto& store = engine::SpriteStore::Instance();
    for (const auto& kind : FishMeshes::Kinds()) {
        if (store.Find(SpriteName(kind.id))) continue;
        engine::Image image = BrivoExtension::Common::FileCache::Shared().Picture(SpriteName(kind.id),
                                                                                  [&kind] { return Render(kind.id); });
        if (image.width > 0) store.AddImage(SpriteName(kind.id), std::move(image));
    }
}

} // namespace game
