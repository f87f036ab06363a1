/*
 * Keeps sprites in one process-wide map by name, where adding a name again replaces the sprite
 * held under it.
 */
#include "engine/ui/SpriteStore.h"

namespace engine {

SpriteStore& SpriteStore::Instance() {
    static SpriteStore store;
    return store;
}

void SpriteStore::Add(Sprite sprite) {
    std::string key = sprite.name;
    sprites_[key] = std::move(sprite);
}

const Sprite& SpriteStore::AddImage(const std::string& name, Image image, glm::vec4 border) {
    Sprite s;
    s.name = name;
    s.size = {float(image.width), float(image.height)};
    s.border = border;
    s.texture = TextureStore::Instance().Add(std::move(image), name);
    Add(s);
    return sprites_[name];
}

// The pointer leads into the map: it survives later inserts and rehashing, but not Clear().
const Sprite* SpriteStore::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

} // namespace engine
