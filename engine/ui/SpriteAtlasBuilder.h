#pragma once

#include "engine/core/Color.h"
#include "engine/ui/SpriteStore.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Signed distance (pixels, negative inside) at a point of a w×h cell (origin top-left, y down).
using SdfShape = std::function<float(glm::vec2 p)>;

/// Packs icons drawn from signed-distance shapes into one texture and registers each as a
/// sprite. Deterministic: the same calls give the same pixels.
class SpriteAtlasBuilder {
public:
    struct Layer {
        SdfShape shape;
        Color color;
    };

    /// Adds an icon made of layers painted in order (later layers over earlier ones).
    void Add(std::string name, glm::ivec2 size, std::vector<Layer> layers, glm::vec4 border = glm::vec4(0.0f));
    /// Paints the packed atlas (`paint`), or gives pixels kept from an earlier paint of the same icons.
    using Painter = std::function<Image(const std::function<Image()>& paint)>;
    /// Packs, uploads the texture under `textureName` and registers every sprite; returns the sprites.
    /// A `painter` may supply the pixels instead of painting them (a cache of them).
    std::vector<Sprite> Build(const std::string& textureName, const Painter& painter = {});

    // Shapes centred in a cell of `size` pixels.
    static SdfShape Circle(glm::vec2 center, float radius);
    static SdfShape Ring(glm::vec2 center, float radius, float thickness);
    static SdfShape RoundedBox(glm::vec2 center, glm::vec2 halfSize, float radius);
    /// A convex or star-shaped polygon given by its corners.
    static SdfShape Polygon(std::vector<glm::vec2> points);
    static SdfShape Star(glm::vec2 center, float outer, float inner, int points = 5);
    static SdfShape Segment(glm::vec2 a, glm::vec2 b, float thickness);
    static SdfShape Union(SdfShape a, SdfShape b);
    static SdfShape Subtract(SdfShape a, SdfShape b);

private:
    struct Entry {
        std::string name;
        glm::ivec2 size;
        std::vector<Layer> layers;
        glm::vec4 border;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
