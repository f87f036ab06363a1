/*
 * Keeps CPU images in a vector addressed by one-based ids, with each texture's pixels held either
 * raw in its image or deflated in packed, not both. With dropping on, Add packs large pixel data
 * that compresses well, Get unpacks it for the upload and Uploaded frees it, while size and
 * version remain. Update starts over with raw pixels and a new version.
 */
#include "engine/render/TextureStore.h"

#include "engine/core/Log.h"

#include <zlib.h>

namespace engine {

namespace {
// Below this a texture is not worth packing.
constexpr std::size_t kPackFrom = 16 * 1024;
} // namespace

// The deflated copy is kept only if it is at most half the size: 64 × 64 pixels at four bytes each
// are 16384 bytes, just enough to try, and must shrink to 8192 or less.
void TextureStore::Pack(Entry& e) {
    auto& rgba = e.image.rgba;
    if (rgba.size() < kPackFrom) return;
    uLongf size = compressBound(uLong(rgba.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, rgba.data(), uLong(rgba.size()), Z_BEST_SPEED) != Z_OK ||
        size > rgba.size() / 2)
        return; // noisy pixels: keep them as they are
    packed.resize(size);
    packed.shrink_to_fit();
    e.packed = std::move(packed);
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<std::uint8_t>().swap(rgba);
}

void TextureStore::Unpack(Entry& e) {
    if (e.packed.empty()) return;
    auto& rgba = e.image.rgba;
    rgba.resize(std::size_t(e.image.width) * std::size_t(e.image.height) * e.image.BytesPerPixel());
    uLongf size = uLong(rgba.size());
    if (uncompress(rgba.data(), &size, e.packed.data(), uLong(e.packed.size())) != Z_OK || size != rgba.size()) {
        Log::Errorf("Texture '{}' could not be unpacked", e.name);
        // White pixels of the expected size keep the image consistent with its width and height.
        rgba.assign(rgba.size(), 255);
    }
    std::vector<std::uint8_t>().swap(e.packed);
}

TextureStore& TextureStore::Instance() {
    static TextureStore store;
    return store;
}

void TextureStore::SetDropPixelsAfterUpload(bool drop) {
    if (drop && !dropAfterUpload_)
        for (Entry& e : entries_)
            if (e.packed.empty()) Pack(e);
    dropAfterUpload_ = drop;
}

TextureId TextureStore::Add(Image image, std::string name) {
    entries_.push_back({std::move(image), {}, 1, name});
    if (dropAfterUpload_) Pack(entries_.back());
    TextureId id{static_cast<std::uint32_t>(entries_.size())};
    // A repeated name now finds the newest texture; the older one is still reached by its id.
    if (!name.empty()) byName_[name] = id;
    return id;
}

void TextureStore::Update(TextureId id, Image image) {
    if (!id || id.id > entries_.size()) return;
    auto& e = entries_[id.id - 1];
    e.image = std::move(image);
    std::vector<std::uint8_t>().swap(e.packed);
    ++e.version;
}

const Image* TextureStore::Get(TextureId id) const {
    if (!id || id.id > entries_.size()) return nullptr;
    Entry& e = entries_[id.id - 1];
    Unpack(e);
    // Points into the vector, so a later Add can invalidate it.
    return &e.image;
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
