#include "src/art/GuideMeshes.h"

#include "engine/render/MeshKit.h"
#include "src/art/ArtKit.h"

#include <glm/glm.hpp>

namespace game {

using engine::Mesh;
using engine::MeshKit;

void GuideMeshes::AddTo(std::vector<ArtEntry>& entries) {
    entries.push_back({"Guide Arrow", 1, [](std::uint32_t) { return Arrow(); }});
}

Mesh GuideMeshes::Arrow() {
    // Tip at the origin, head 0.9 wide, shaft up to 1.3.
    const std::vector<glm::vec2> outline = {{0.0f, 0.0f},   {0.45f, 0.6f},  {0.18f, 0.6f}, {0.18f, 1.3f},
                                            {-0.18f, 1.3f}, {-0.18f, 0.6f}, {-0.45f, 0.6f}};
    // The rim: the same arrow grown about its middle, thinner, so it shows round the edge.
    constexpr float kRim = 0.09f;
    const glm::vec2 middle(0.0f, 0.6f);
    std::vector<glm::vec2> rim;
    for (const glm::vec2& p : outline) {
        const glm::vec2 d = p - middle;
        rim.push_back(p + (glm::length(d) > 0.0f ? glm::normalize(d) * kRim : glm::vec2(0.0f)));
    }
    Mesh m = MeshKit::Extrude(outline, 0.24f, ArtKit::Hex("#FFC928"));
    MeshKit::Append(m, MeshKit::Extrude(rim, 0.14f, ArtKit::Hex("#FFFFFF")), ArtKit::Pose({0.0f, 0.0f, 0.0f}));
    return m;
}

} // namespace game
