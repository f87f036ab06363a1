/*
 * Draws a textured quad, either along the transform's own axes or turned to the camera, as two
 * triangles handed to the collector.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderCollector.h"

namespace engine {

Bounds SpriteRenderer::WorldBounds() const {
    glm::vec3 scale = transform().LossyScale();
    // The radius is the full diagonal, so the box holds the quad at any rotation and any pivot
    // from 0 to 1: a 3 by 4 sprite gives 5.
    float r = glm::length(size * glm::vec2(scale));
    glm::vec3 p = transform().Position();
    return {p - glm::vec3(r), p + glm::vec3(r)};
}

void SpriteRenderer::Collect(RenderCollector& out) const {
    const Transform& t = transform();
    glm::vec3 scale = t.LossyScale();
    glm::vec3 right = billboard ? out.cameraRight : t.Right();
    glm::vec3 up = billboard ? out.cameraUp : t.Up();
    right *= size.x * scale.x;
    up *= size.y * scale.y;
    // The pivot is a fraction of the size: 0.5, 0.5 centres the quad on the transform, 0, 0 puts
    // its bottom left corner there.
    glm::vec3 origin = t.Position() - right * pivot.x - up * pivot.y;
    glm::vec4 c = material.color.ToVec4();
    auto uv = [&](float u, float v) { return glm::vec2(u, v) * material.textureScale + material.textureOffset; };
    // Texture rows run top to bottom: v = 0 at the top edge.
    Vertex3D bl{origin, uv(0, 1), c}, br{origin + right, uv(1, 1), c};
    Vertex3D tr{origin + right + up, uv(1, 0), c}, tl{origin + up, uv(0, 0), c};
    Vertex3D* v = out.AddTriangles(material.Texture(), 6, out.DepthOf(t.Position()));
    v[0] = bl;
    v[1] = br;
    v[2] = tr;
    v[3] = bl;
    v[4] = tr;
    v[5] = tl;
}

} // namespace engine
