/*
 * Stores generated bytes in one file per name, a fixed header followed by the payload. ReadInto
 * checks the header, length and checksum and reports any mismatch as a miss, so callers make the
 * data again. Write fills a temporary file and renames it into place. Picture adds its own layout,
 * width and height before the RGBA bytes, on top of Read and Write. A build stamp of 0 or an empty
 * folder path turns reading and writing off.
 */
#include "src/core/FileCache.h"

#include "engine/core/Log.h"

#include <cstring>
#include <fstream>
#include <unistd.h>

namespace BrivoExtension::Common {
namespace {

constexpr char kMagic[8] = {'A', 'Q', 'C', 'A', 'C', 'H', 'E', '1'};

// Written and read as raw memory, so the fields use the machine's own byte order. Four 8-byte
// fields leave no padding between them.
struct Header {
    char magic[8];
    std::uint64_t build;
    std::uint64_t size;
    std::uint64_t checksum;
};

// The start value is a parameter so that Checksum can continue its running hash over the last
// bytes.
std::uint64_t Fnv(const std::uint8_t* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// Eight bytes at a time: a few megabytes of music are checked on every start.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 1469598103934665603ull;
    std::size_t i = 0;
    // Whole words go first and Fnv takes the 0 to 7 bytes left over: 20 bytes make two words and
    // four single bytes.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copied rather than cast, because the bytes need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 1099511628211ull;
        // Multiplication carries a change only towards higher bits; this shift feeds the high bits
        // back into the low ones.
        h ^= h >> 29;
    }
    return Fnv(bytes.data() + i, bytes.size() - i, h);
}

// Which build wrote a file: the running program's path, size and time. Any rebuild makes every
// file stale, so what the code makes can never be shown from an older build's file.
std::uint64_t BuildStamp() {
    static const std::uint64_t stamp = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // Without a readable program path no build can be told from another, so 0 switches the
        // cache off.
        if (ec) return std::uint64_t(0);
        const std::string text = exe.string() + "|" + std::to_string(std::filesystem::file_size(exe, ec)) + "|" +
                                 std::to_string(std::filesystem::last_write_time(exe, ec).time_since_epoch().count());
        return Fnv(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }();
    return stamp;
}

// Names may carry a sprite's folders ("avatars/clownfish"): one flat folder of files.
std::filesystem::path FileOf(const std::filesystem::path& dir, std::string_view name) {
    std::string file(name);
    for (char& c : file)
        if (c == '/' || c == '\\') c = '-';
    return dir / (file + ".cache");
}

} // namespace

FileCache::FileCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

bool FileCache::ReadInto(std::string_view name, std::size_t unit,
                         const std::function<std::uint8_t*(std::size_t bytes)>& storage) const {
    if (dir_.empty() || BuildStamp() == 0) return false;
    std::ifstream in(FileOf(dir_, name), std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    // The size is checked before storage is requested, so a damaged header cannot ask for more
    // than 1 GiB or for a fraction of a value.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.build != BuildStamp() || h.size > (1ull << 30) ||
        h.size % unit != 0)
        return false;
    // From here on the caller's buffer may hold partial or damaged data when false is returned;
    // ReadAs drops it in that case.
    std::uint8_t* data = storage(h.size);
    if (!in.read(reinterpret_cast<char*>(data), std::streamsize(h.size))) return false;
    // Bytes beyond the stated size also make the file a miss.
    if (in.peek() != std::ifstream::traits_type::eof() || Checksum({data, h.size}) != h.checksum) return false;
    return true;
}

void FileCache::Write(std::string_view name, std::span<const std::uint8_t> bytes) const {
    if (dir_.empty() || BuildStamp() == 0) return;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path file = FileOf(dir_, name);
    // Written beside the file and renamed over it: a reader never sees half a file.
    std::filesystem::path part = file;
    // The process id keeps two running copies of the game from writing the same temporary file.
    part += ".part" + std::to_string(::getpid());
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.build = BuildStamp();
    h.size = bytes.size();
    h.checksum = Checksum(bytes);
    bool ok;
    {
        // The inner scope closes the file before the rename below.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ok = bool(out.flush());
    }
    if (ok) std::filesystem::rename(part, file, ec);
    // A failed write or rename removes only the temporary file; a file kept earlier under this
    // name is left as it was.
    if (!ok || ec) {
        std::filesystem::remove(part, ec);
        engine::Log::Warningf("Could not keep '{}' in {}", name, dir_.string());
    }
}

engine::Image FileCache::Picture(std::string_view name, const std::function<engine::Image()>& draw) const {
    const std::string key = "picture-" + std::string(name);
    if (auto bytes = Read(key); bytes && bytes->size() >= 8) {
        std::int32_t size[2];
        std::memcpy(size, bytes->data(), sizeof size);
        // Both sides must be positive before they are cast to unsigned and multiplied. A 2 by 3
        // picture needs 8 + 2 * 3 * 4 = 32 bytes.
        if (size[0] > 0 && size[1] > 0 && bytes->size() == 8 + std::size_t(size[0]) * std::size_t(size[1]) * 4) {
            engine::Image image;
            image.width = size[0];
            image.height = size[1];
            bytes->erase(bytes->begin(), bytes->begin() + 8); // in place: no second copy
            image.rgba = std::move(*bytes);
            return image;
        }
    }
    engine::Image image = draw();
    // An empty picture is returned but not kept, so the next request draws again.
    if (image.width <= 0 || image.height <= 0) return image;
    std::vector<std::uint8_t> bytes(8);
    const std::int32_t size[2] = {image.width, image.height};
    std::memcpy(bytes.data(), size, sizeof size);
    bytes.insert(bytes.end(), image.rgba.begin(), image.rgba.end());
    Write(key, bytes);
    return image;
}

FileCache& FileCache::Shared() {
    // Starts with an empty path, so nothing is read or kept until SetShared gives it a folder.
    static FileCache cache;
    return cache;
}

void FileCache::SetShared(std::filesystem::path dir) {
    // Assigns into the existing object, so references from Shared() stay valid and see the new
    // folder. No lock guards the path, so set it before other threads use the cache.
    Shared() = FileCache(std::move(dir));
}

} // namespace BrivoExtension::Common
