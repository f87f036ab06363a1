/*
 * Models three small animals from squashed spheres, cylinders and cones, and renders a picture of
 * each. AddTo offers the meshes to the catalog by name, while RegisterAvatars calls the same
 * builders for its pictures, so a change to a pet's shape reaches both. The builders work in one
 * frame, with the ground at y = 0 and the face toward +z, and they share Eyes. Paired parts come
 * from a loop over side = -1 and 1, which mirrors them across x = 0.
 */
#include "src/art/PetMeshes.h"

#include "engine/render/MeshKit.h"
#include "engine/render/MeshSnapshot.h"
#include "engine/ui/SpriteStore.h"
#include "src/art/ArtKit.h"
#include "src/core/FileCache.h"

namespace game {

using engine::Color;
using engine::Mesh;
using engine::MeshKit;

namespace {

// Adds two white balls, each apart from the middle along x, with a black pupil pushed toward +z.
// The pupil reaches 0.6 + 0.55 = 1.15 times size, just past the white, so it shows from the front;
// with a smaller push it would sink inside.
void Eyes(Mesh& m, glm::vec3 at, float apart, float size) {
    const Color white = ArtKit::Hex("#FFFFFF"), black = ArtKit::Hex("#1B1B24");
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 p = at + glm::vec3(side * apart, 0, 0);
        MeshKit::Append(m, MeshKit::Sphere(size, 8, 6, white), ArtKit::Pose(p));
        MeshKit::Append(m, MeshKit::Sphere(size * 0.55f, 6, 4, black), ArtKit::Pose(p + glm::vec3(0, 0, size * 0.6f)));
    }
}

} // namespace

void PetMeshes::AddTo(std::vector<ArtEntry>& entries) {
    entries.push_back({"Pet Turtle", 1, [](std::uint32_t) { return Turtle(); }});
    entries.push_back({"Pet Crab", 1, [](std::uint32_t) { return Crab(); }});
    entries.push_back({"Pet Seal", 1, [](std::uint32_t) { return Seal(); }});
}

Mesh PetMeshes::Turtle() {
    const Color shell = ArtKit::Hex("#3E8E41"), plate = ArtKit::Hex("#7CB342"), skin = ArtKit::Hex("#C5E1A5");
    Mesh m;
    // A domed shell with lighter plates, the belly flat just above the ground.
    MeshKit::Append(m, MeshKit::Sphere(0.38f, 14, 8, shell), ArtKit::Pose({0, 0.2f, 0}, {}, {1.0f, 0.55f, 1.15f}));
    MeshKit::Append(m, MeshKit::Cylinder(0.4f, 0.4f, 0.06f, 14, ArtKit::Shade(shell, 0.75f)),
                    ArtKit::Pose({0, 0.14f, 0}, {}, {1.0f, 1.0f, 1.15f}));
    // The plates follow the dome: its top is at 0.2 + 0.38 * 0.55 = 0.409, so the middle plate
    // sits at 0.41 and the four around it lower, at 0.36.
    for (glm::vec3 p : {glm::vec3(0, 0.41f, 0.0f), glm::vec3(0.17f, 0.36f, 0.16f), glm::vec3(-0.17f, 0.36f, 0.16f),
                        glm::vec3(0.17f, 0.36f, -0.16f), glm::vec3(-0.17f, 0.36f, -0.16f)})
        MeshKit::Append(m, MeshKit::Sphere(0.09f, 6, 4, plate), ArtKit::Pose(p, {}, {1.0f, 0.35f, 1.0f}));
    // Head on a short neck, four flippers and a stub of a tail.
    MeshKit::Append(m, MeshKit::Sphere(0.14f, 10, 8, skin), ArtKit::Pose({0, 0.24f, 0.5f}, {}, {1.0f, 0.9f, 1.15f}));
    Eyes(m, {0, 0.3f, 0.6f}, 0.07f, 0.035f);
    // The yaw is multiplied by side along with x, which keeps left and right flippers mirror
    // images. The rear pair turns the opposite way to the front pair.
    for (float side : {-1.0f, 1.0f}) {
        MeshKit::Append(m, MeshKit::Sphere(0.12f, 8, 4, skin),
                        ArtKit::Pose({side * 0.33f, 0.1f, 0.25f}, {0, side * 30.0f, 0}, {1.3f, 0.35f, 0.7f}));
        MeshKit::Append(m, MeshKit::Sphere(0.09f, 8, 4, skin),
                        ArtKit::Pose({side * 0.27f, 0.1f, -0.3f}, {0, side * -30.0f, 0}, {1.2f, 0.35f, 0.7f}));
    }
    // The turn of -90 about x lays the cone down with its tip pointing back, away from the head.
    MeshKit::Append(m, MeshKit::Cone(0.06f, 0.14f, 6, skin), ArtKit::Pose({0, 0.15f, -0.46f}, {-90, 0, 0}));
    return m;
}

Mesh PetMeshes::Crab() {
    const Color red = ArtKit::Hex("#E53935"), light = ArtKit::Hex("#FF8A65"), dark = ArtKit::Shade(red, 0.7f);
    Mesh m;
    // A wide, flat body on six thin legs, two raised claws in front.
    MeshKit::Append(m, MeshKit::Sphere(0.32f, 14, 8, red), ArtKit::Pose({0, 0.3f, 0}, {}, {1.25f, 0.55f, 0.9f}));
    MeshKit::Append(m, MeshKit::Sphere(0.26f, 12, 6, light), ArtKit::Pose({0, 0.26f, 0.02f}, {}, {1.25f, 0.4f, 0.85f}));
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            // Legs sit at z = -0.14, -0.01 and 0.12. Knee and foot multiply that z by 1.3 and 1.5,
            // so the outer legs fan out while the middle one goes almost straight sideways.
            const float z = -0.14f + 0.13f * float(i);
            const glm::vec3 hip(side * 0.3f, 0.28f, z), knee(side * 0.5f, 0.3f, z * 1.3f),
                foot(side * 0.58f, 0, z * 1.5f);
            // The cylinder is 1 long, so scaling y by the distance between the joints gives the
            // exact length, about 0.2 for the middle leg. The scale stands on the right so that it
            // acts along the cylinder's own axis before Along turns it.
            MeshKit::Append(m, MeshKit::Cylinder(0.03f, 0.03f, 1.0f, 5, dark),
                            ArtKit::Along(hip, knee) * ArtKit::Pose({}, {}, {1, glm::distance(hip, knee), 1}));
            MeshKit::Append(m, MeshKit::Cylinder(0.028f, 0.015f, 1.0f, 5, dark),
                            ArtKit::Along(knee, foot) * ArtKit::Pose({}, {}, {1, glm::distance(knee, foot), 1}));
        }
        // The claw and its tip are placed relative to the elbow, so moving the elbow carries the
        // whole claw with it.
        const glm::vec3 shoulder(side * 0.3f, 0.36f, 0.22f), elbow(side * 0.42f, 0.5f, 0.4f);
        MeshKit::Append(m, MeshKit::Cylinder(0.04f, 0.04f, 1.0f, 6, red),
                        ArtKit::Along(shoulder, elbow) * ArtKit::Pose({}, {}, {1, glm::distance(shoulder, elbow), 1}));
        MeshKit::Append(m, MeshKit::Sphere(0.12f, 10, 6, red),
                        ArtKit::Pose(elbow + glm::vec3(0, 0.05f, 0.08f), {0, side * 20.0f, 0}, {0.8f, 1.0f, 1.3f}));
        MeshKit::Append(m, MeshKit::Cone(0.05f, 0.14f, 6, light),
                        ArtKit::Pose(elbow + glm::vec3(side * -0.03f, 0.11f, 0.2f), {70, 0, 0}));
        // Eyes on stalks.
        MeshKit::Append(m, MeshKit::Cylinder(0.02f, 0.02f, 0.14f, 5, dark), ArtKit::Pose({side * 0.09f, 0.46f, 0.22f}));
    }
    // Matches the stalks above: same 0.09 to each side and same z, with the eyes centred at 0.55
    // over stalk tops at 0.46 + 0.07 = 0.53. Move both together.
    Eyes(m, {0, 0.55f, 0.22f}, 0.09f, 0.045f);
    return m;
}

Mesh PetMeshes::Seal() {
    const Color fur = ArtKit::Hex("#90A4AE"), belly = ArtKit::Hex("#CFD8DC"), dark = ArtKit::Hex("#455A64");
    Mesh m;
    // A plump body rising toward the head, held up on its front flippers.
    MeshKit::Append(m, MeshKit::Sphere(0.3f, 14, 10, fur),
                    ArtKit::Pose({0, 0.27f, -0.05f}, {-10, 0, 0}, {1.0f, 0.9f, 1.6f}));
    MeshKit::Append(m, MeshKit::Sphere(0.24f, 12, 8, belly),
                    ArtKit::Pose({0, 0.2f, 0.05f}, {-10, 0, 0}, {0.95f, 0.8f, 1.4f}));
    // The body's turn of -10 about x lifts its +z end, and the head goes above that raised end.
    MeshKit::Append(m, MeshKit::Sphere(0.2f, 12, 10, fur), ArtKit::Pose({0, 0.55f, 0.38f}));
    MeshKit::Append(m, MeshKit::Sphere(0.08f, 8, 6, belly), ArtKit::Pose({0, 0.5f, 0.56f}, {}, {1.3f, 0.8f, 1.0f}));
    // The muzzle reaches z = 0.56 + 0.08 = 0.64, so the nose is centred at its very front.
    MeshKit::Append(m, MeshKit::Sphere(0.03f, 6, 4, dark), ArtKit::Pose({0, 0.54f, 0.64f}));
    Eyes(m, {0, 0.62f, 0.52f}, 0.08f, 0.04f);
    for (float side : {-1.0f, 1.0f}) {
        MeshKit::Append(m, MeshKit::Sphere(0.1f, 8, 4, dark),
                        ArtKit::Pose({side * 0.26f, 0.06f, 0.25f}, {0, side * 25.0f, 0}, {1.4f, 0.3f, 0.8f}));
        MeshKit::Append(m, MeshKit::Sphere(0.1f, 8, 4, dark),
                        ArtKit::Pose({side * 0.1f, 0.07f, -0.55f}, {0, side * 35.0f, 0}, {1.2f, 0.3f, 1.0f}));
    }
    return m;
}

void PetMeshes::RegisterAvatars() {
    struct Look {
        const char* id;
        Mesh (*build)();
    };
    // Static, so the table outlives the call; each ID becomes a sprite name such as
    // "avatar_pet_turtle".
    static const Look looks[] = {{"pet_turtle", &Turtle}, {"pet_crab", &Crab}, {"pet_seal", &Seal}};
    auto& store = engine::SpriteStore::Instance();
    for (const Look& look : looks) {
        const std::string name = std::string("avatar_") + look.id;
        // A sprite already in the store is kept, which makes repeated calls cheap.
        if (store.Find(name)) continue;
        engine::Image image = BrivoExtension::Common::FileCache::Shared().Picture(name, [&look] {
            Mesh mesh = look.build();
            // Bounds depend on the finished vertices, so they are worked out after the build and
            // before the render.
            mesh.RecalculateBounds();
            engine::MeshSnapshot::Options options;
            options.width = 128;
            options.height = 128;
            // From the front, a little to the side and above: face, shell or claws all show.
            options.viewDirection = {-0.45f, -0.4f, -0.8f};
            return engine::MeshSnapshot::Render(mesh, options);
        });
        // An empty image is not stored. The name stays missing, and a later call tries that pet
        // again.
        if (image.width > 0) store.AddImage(name, std::move(image));
    }
}

} // namespace game
