#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BrivoExtension::Common {

/// Things the game makes in code at start (the music loop, pictures) kept as files between runs,
/// so a start reads them instead of making them again. A file is taken only from the same build
/// of the same program, whole and undamaged; anything else is made again and written over.
class FileCache {
public:
    /// A cache in `dir`; an empty path keeps nothing and finds nothing.
    explicit FileCache(std::filesystem::path dir = {});

    const std::filesystem::path& Dir() const { return dir_; }
    /// The bytes kept under `name` by this build, or nothing.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const { return ReadAs<std::uint8_t>(name); }
    /// The same, read straight into values of `T` (no second copy of a large file); nothing when
    /// the bytes are no whole number of values.
    template <class T> std::optional<std::vector<T>> ReadAs(std::string_view name) const {
        std::optional<std::vector<T>> out;
        const bool ok = ReadInto(name, sizeof(T), [&out](std::size_t bytes) {
            out.emplace(bytes / sizeof(T));
            return reinterpret_cast<std::uint8_t*>(out->data());
        });
        if (!ok) out.reset();
        return out;
    }
    /// Keeps `bytes` under `name`; a folder that cannot be written is logged once and skipped.
    void Write(std::string_view name, std::span<const std::uint8_t> bytes) const;

    /// The picture kept under `name`, or the one `draw` makes, kept for the next start.
    engine::Image Picture(std::string_view name, const std::function<engine::Image()>& draw) const;

    /// The game's own cache (the data dir's), set by the program at start.
    static FileCache& Shared();
    static void SetShared(std::filesystem::path dir);

private:
    bool ReadInto(std::string_view name, std::size_t unit,
                  const std::function<std::uint8_t*(std::size_t bytes)>& storage) const;

    std::filesystem::path dir_;
};

} // namespace BrivoExtension::Common
