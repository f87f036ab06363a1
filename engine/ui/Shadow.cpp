/*
 * Adds recoloured, offset copies of a mesh's quads ahead of the originals, so that they draw
 * behind.
 */
#include "engine/ui/Shadow.h"

namespace engine {

void Shadow::AddCopies(UiMesh& mesh, const glm::vec2* offsets, int count) const {
    if (!Enabled()) return;
    // Built apart from mesh.quads, so each pass copies the original quads and not earlier copies.
    std::vector<UiQuad> out;
    out.reserve(mesh.quads.size() * (count + 1));
    for (int k = 0; k < count; ++k)
        for (const UiQuad& q : mesh.quads) {
            UiQuad c = q;
            for (auto& p : c.pos)
                p += offsets[k];
            c.color = effectColor;
            if (useGraphicAlpha) c.color.a *= q.color.a;
            out.push_back(c);
        }
    out.insert(out.end(), mesh.quads.begin(), mesh.quads.end());
    mesh.quads = std::move(out);
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    AddCopies(mesh, &effectDistance, 1);
}

} // namespace engine
