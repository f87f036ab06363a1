/*
 * Builds the quads graphics draw; by default that is one quad filling the rectangle, which is also
 * the hit area.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void UiMesh::AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uv0, glm::vec2 uv1, const Color& color) {
    // Local y points up, so the top corners take max.y and pair with uv0.y.
    quads.push_back({{{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}},
                     {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}},
                     color});
}

void UiMesh::AddTriangle(const glm::vec2 p[3], const glm::vec2 uv[3], const Color& color) {
    // The repeated corner gives the quad's other triangle zero area, so it covers no pixels.
    quads.push_back({{p[0], p[1], p[2], p[2]}, {uv[0], uv[1], uv[2], uv[2]}, color});
}

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

void Graphic::Populate(UiMesh& mesh) {
    RectTransform* rt = Rect();
    if (!rt) return;
    UiRect r = rt->Rect();
    mesh.AddRect(r.min, r.Max(), {0, 0}, {1, 1}, color);
}

bool Graphic::IsHitAt(glm::vec2 screenPoint) {
    RectTransform* rt = Rect();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

} // namespace engine
