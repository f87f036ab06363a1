#pragma once

#include "engine/render/TextureStore.h"

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine {

/// A named region of a texture. uv0 is the top-left texture coordinate, uv1 the bottom-right
/// (texture rows run top to bottom, as in Image).
struct Sprite {
    std::string name;
    TextureId texture;
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{1.0f};
    /// Pixel size (the native size in canvas units).
    glm::vec2 size{0.0f};
    /// 9-slice borders in pixels: left, bottom, right, top.
    glm::vec4 border{0.0f};
};

/// Every sprite of the process by name ("icons/star"); content names sprites by these names.
class SpriteStore {
public:
    static SpriteStore& Instance();

    void Add(Sprite sprite);
    /// Registers a whole image as one sprite.
    const Sprite& AddImage(const std::string& name, Image image, glm::vec4 border = glm::vec4(0.0f));
    const Sprite* Find(const std::string& name) const;
    void Clear() { sprites_.clear(); }

private:
    std::unordered_map<std::string, Sprite> sprites_;
};

} // namespace engine
