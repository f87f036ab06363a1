#pragma once

#include "engine/core/Color.h"
#include "engine/render/TextureStore.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Vertex2D {
    glm::vec2 position; ///< screen pixels, origin top-left, y down
    glm::vec2 uv;
    glm::vec4 color; ///< multiplied with the texture (premultiplied not assumed)
};

/// A run of triangles sharing one texture and one clip rectangle.
struct DrawCommand2D {
    TextureId texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    /// Clip rectangle in screen pixels (x, y, width, height); width < 0 means no clip.
    glm::vec4 clip{0, 0, -1, -1};
};

/// Screen-space triangles built by the UI (or the debug overlay) and drawn by the renderer
/// over the 3D scene, in submission order. Built on the CPU so headless runs can inspect it.
struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    /// Adds a quad (corners clockwise from top-left) merging with the last command when possible.
    void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const glm::vec4& color, TextureId texture,
                 const glm::vec4& clip = {0, 0, -1, -1}) {
        if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip)
            commands.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0, clip});
        auto base = static_cast<std::uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertices.push_back({corners[i], uvs[i], color});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
        commands.back().indexCount += 6;
    }
};

} // namespace engine
