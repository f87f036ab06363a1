#include "engine/render/TextureStore.h"

namespace engine {

TextureStore& TextureStore::Instance() {
    static TextureStore store;
    return store;
}

TextureId TextureStore::Add(Image image, std::string name) {
    entries_.push_back({std::move(image), 1, name});
    TextureId id{static_cast<std::uint32_t>(entries_.size())};
    if (!name.empty()) byName_[name] = id;
    return id;
}

void TextureStore::Update(TextureId id, Image image) {
    if (!id || id.id > entries_.size()) return;
    auto& e = entries_[id.id - 1];
    e.image = std::move(image);
    ++e.version;
}

const Image* TextureStore::Get(TextureId id) const {
    if (!id || id.id > entries_.size()) return nullptr;
    return &entries_[id.id - 1].image;
}

std::uint32_t TextureStore::Version(TextureId id) const {
    if (!id || id.id > entries_.size()) return 0;
    return entries_[id.id - 1].version;
}

void TextureStore::Uploaded(TextureId id) {
    if (!dropAfterUpload_ || !id || id.id > entries_.size()) return;
    std::vector<std::uint8_t>().swap(entries_[id.id - 1].image.rgba);
}

TextureId TextureStore::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? TextureId{} : it->second;
}

} // namespace engine
