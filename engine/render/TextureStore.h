#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Names one texture; 0 is "none" (draws as plain white).
struct TextureId {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureId&) const = default;
};

/// Every texture of the process as a CPU image plus a version; the GL renderer uploads
/// (and re-uploads after a change) lazily, the null renderer never does. Headless runs and
/// tests therefore use the same textures and sizes as windowed ones.
class TextureStore {
public:
    static TextureStore& Instance();

    TextureId Add(Image image, std::string name = {});
    /// Replaces the pixels (e.g. a glyph atlas that grew); bumps the version.
    void Update(TextureId id, Image image);
    const Image* Get(TextureId id) const;
    std::uint32_t Version(TextureId id) const;
    /// A texture added under that name, or none.
    TextureId Find(const std::string& name) const;

    /// Whether a texture's pixels are dropped from memory once the GPU holds them (its size and
    /// version stay; an Update brings pixels back for the next upload). Off by default, as tests
    /// and tools read pixels back; a program with one device for its whole life turns it on.
    /// While on, a texture waits for its upload packed (icons and avatars are mostly empty and
    /// many are never drawn) and is unpacked by the Get that uploads it; turning it on packs
    /// those added before (art made before the window opened).
    void SetDropPixelsAfterUpload(bool drop);
    /// The device has `id`'s current pixels on the GPU.
    void Uploaded(TextureId id);

private:
    struct Entry {
        Image image;
        std::vector<std::uint8_t> packed; ///< image.rgba deflated while it waits for its upload
        std::uint32_t version = 1;
        std::string name;
    };
    static void Pack(Entry& e);
    static void Unpack(Entry& e);

    mutable std::vector<Entry> entries_; // index = id - 1; Get unpacks
    std::unordered_map<std::string, TextureId> byName_;
    bool dropAfterUpload_ = false;
};

} // namespace engine
