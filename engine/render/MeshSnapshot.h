#pragma once

#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace engine {

/// Renders a mesh into a picture on the CPU (icons and avatars made at load). Needs no GPU,
/// so headless runs get the same pixels as windowed ones, on every machine.
class MeshSnapshot {
public:
    struct Options {
        int width = 128;
        int height = 128;
        /// Where the camera looks (world space); orthographic. The default is a three-quarter
        /// view from the right, in front and a little above.
        glm::vec3 viewDirection{-0.75f, -0.35f, -0.55f};
        /// Share of each side left empty around the mesh.
        float margin = 0.08f;
        /// Direction the light travels.
        glm::vec3 lightDirection{-0.35f, -0.8f, -0.5f};
        float ambient = 0.45f;
        /// Width in output pixels of the dark line around the silhouette; 0 for none.
        float outline = 1.5f;
        glm::vec4 outlineColor{0.08f, 0.07f, 0.12f, 1.0f};
        /// Samples per pixel along each axis, for smooth edges.
        int supersample = 2;
    };

    /// The mesh fitted to the image; pixels it does not cover stay fully transparent.
    static Image Render(const Mesh& mesh, const Options& options);
    static Image Render(const Mesh& mesh) { return Render(mesh, Options{}); }
};

} // namespace engine
