#pragma once

#include "engine/core/Color.h"
#include "engine/render/TextureStore.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

/// How a surface looks. Renderers own their material by value; swapping is assignment.
struct Material {
    Color color = Color::White();
    /// Texture name in the TextureStore; empty draws plain colour.
    std::string texture;
    /// Multiplies the mesh's vertex colours in.
    bool vertexColors = true;
    /// Blended and sorted back to front; also implied by a colour alpha below 1.
    bool transparent = false;
    /// Added after lighting (glow).
    Color emission = Color::Black();
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    bool castShadows = true;
    /// Ignores the sun and ambient light (icons, effects).
    bool unlit = false;

    bool IsTransparent() const { return transparent || color.a < 0.999f; }
    /// The texture's id, looked up once per name change.
    TextureId Texture() const {
        if (texture != cachedName_ || (!cachedId_ && !texture.empty())) {
            cachedName_ = texture;
            cachedId_ = texture.empty() ? TextureId{} : TextureStore::Instance().Find(texture);
        }
        return cachedId_;
    }

private:
    mutable std::string cachedName_;
    mutable TextureId cachedId_;
};

} // namespace engine
