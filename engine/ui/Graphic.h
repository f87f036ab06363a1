#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/TextureStore.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RectTransform;

/// One textured quad in an element's local space (y up); corners top-left, top-right,
/// bottom-right, bottom-left.
struct UiQuad {
    glm::vec2 pos[4];
    glm::vec2 uv[4];
    Color color;
};

/// What a graphic draws: quads sharing one texture (0 = plain white).
struct UiMesh {
    TextureId texture;
    std::vector<UiQuad> quads;

    void Clear() {
        texture = {};
        quads.clear();
    }
    /// An axis-aligned quad; uv0 is the top-left texture coordinate, uv1 the bottom-right.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uv0, glm::vec2 uv1, const Color& color);
    /// A triangle, stored as a quad with its last corner repeated.
    void AddTriangle(const glm::vec2 p[3], const glm::vec2 uv[3], const Color& color);
};

/// Components that rewrite a graphic's mesh on the same object (shadow, outline).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

/// Base of everything a canvas draws. The mesh is rebuilt every frame, so plain field
/// changes (colour, fill amount, text) show at the next frame without dirty flags.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// Whether touches hit this graphic.
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    /// Multiplier applied on top of `color` by a selectable's tint; not content.
    Color tint = Color::White();

    RectTransform* Rect() const;
    /// Appends this graphic's quads (local space) to `mesh`.
    virtual void Populate(UiMesh& mesh);
    /// Size the content would like (text extents, sprite size); negative when it has none.
    virtual glm::vec2 PreferredSize() { return {-1.0f, -1.0f}; }
    /// Whether a screen point inside the rectangle counts as a hit (holes, shapes).
    virtual bool IsHitAt(glm::vec2 screenPoint);
};

} // namespace engine
