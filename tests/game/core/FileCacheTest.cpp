/*
 * Checks the file cache that keeps made bytes and pictures between runs. Entries must come back
 * exactly as written, and a damaged entry must read as absent so that it is made again. The damage
 * tests write an entry, change its file directly on disk and read it through the cache. Further
 * tests cover a cache without a usable folder and the Picture call, which draws only when nothing
 * valid is kept.
 */
#include "src/core/FileCache.h"

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using BrivoExtension::Common::FileCache;
namespace fs = std::filesystem;

// A fixed pattern that wraps at 256 (3, 10, 17, and so on), so lost or shifted bytes show up in a
// comparison.
std::vector<std::uint8_t> Bytes(std::size_t n) {
    std::vector<std::uint8_t> b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = std::uint8_t(i * 7 + 3);
    return b;
}

// Meant for a folder with a single entry: with several it returns whichever is listed last, and
// with none an empty path.
fs::path OnlyFile(const fs::path& dir) {
    fs::path found;
    for (const auto& e : fs::directory_iterator(dir))
        found = e.path();
    return found;
}

TEST(FileCache, KeepsBytesForTheSameBuildUnderFlatNames) {
    test_support::TempDir dir;
    FileCache cache(dir / "cache");
    EXPECT_FALSE(cache.Read("avatars/clownfish")) << "nothing kept yet";
    // Size 0 shows that an empty entry differs from a missing one: Read gives a result that holds
    // no bytes. Each round also writes over the one before, with a longer entry.
    for (std::size_t n : {std::size_t(0), std::size_t(5), std::size_t(4099)}) {
        cache.Write("avatars/clownfish", Bytes(n));
        auto back = cache.Read("avatars/clownfish");
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(*back, Bytes(n));
    }
    EXPECT_EQ(OnlyFile(dir / "cache").parent_path(), dir / "cache") << "a name's folders stay in one folder";
}

// Whatever a crash, a full disk or another program leaves in the file is made again, never used.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& file);
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsNotRead) {
    test_support::TempDir dir;
    FileCache cache(dir.Path());
    cache.Write("music", Bytes(1000));
    // Works on the file itself, so the cache learns of the damage only when it reads.
    GetParam().apply(OnlyFile(dir.Path()));
    EXPECT_FALSE(cache.Read("music"));
    cache.Write("music", Bytes(1000));
    EXPECT_TRUE(cache.Read("music")) << "written over in full";
}

void Truncate(const fs::path& f) {
    fs::resize_file(f, fs::file_size(f) - 10);
}
void CutHeader(const fs::path& f) {
    fs::resize_file(f, 12);
}
void Extend(const fs::path& f) {
    std::ofstream(f, std::ios::binary | std::ios::app) << "junk";
}
// Keeps the length and alters the content: flipping one bit always gives a different byte, so a
// size check alone would not notice.
void FlipLastByte(const fs::path& f) {
    std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
    io.seekg(-1, std::ios::end);
    char c = char(io.get());
    // Reading moved the position past the byte, and a file stream needs a seek between reading and
    // writing.
    io.seekp(-1, std::ios::end);
    io.put(char(c ^ 0x40));
}
void StampOfAnotherBuild(const fs::path& f) {
    // Opened for reading as well as writing so that the file is not emptied; just the byte at
    // offset 8 changes.
    std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(8);
    io.put('\x5a');
}
void Empty(const fs::path& f) {
    fs::resize_file(f, 0);
}

INSTANTIATE_TEST_SUITE_P(FileCache, DamagedFile,
                         ::testing::Values(Damage{"Truncated", Truncate}, Damage{"HeaderOnlyInPart", CutHeader},
                                           Damage{"TrailingBytes", Extend}, Damage{"ChangedByte", FlipLastByte},
                                           Damage{"AnotherBuild", StampOfAnotherBuild}, Damage{"Empty", Empty}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileCache, WithoutAFolderOrAWritableOneMakesEveryTime) {
    FileCache none;
    // A cache made without a folder accepts the write and keeps nothing.
    none.Write("music", Bytes(10));
    EXPECT_FALSE(none.Read("music"));

    test_support::TempDir dir;
    std::ofstream(dir / "file") << "x";
    FileCache blocked(dir / "file" / "cache"); // a file stands where the folder would be
    engine::LogCapture log;
    int draws = 0;
    auto draw = [&draws] {
        ++draws;
        return engine::Image(2, 3);
    };
    // The picture still arrives although it cannot be stored; the cost is a second drawing on the
    // next call.
    EXPECT_EQ(blocked.Picture("bg", draw).height, 3);
    EXPECT_EQ(blocked.Picture("bg", draw).height, 3);
    EXPECT_EQ(draws, 2);
    EXPECT_TRUE(log.Contains("bg"));
}

TEST(FileCache, PicturesAreDrawnOnceAndReadBackWhole) {
    test_support::TempDir dir;
    FileCache cache(dir.Path());
    // Counts how often the drawing function really runs, which tells a cached picture from a new
    // one.
    int draws = 0;
    auto draw = [&draws] {
        ++draws;
        engine::Image image(3, 2);
        for (std::size_t i = 0; i < image.rgba.size(); ++i)
            image.rgba[i] = std::uint8_t(i);
        return image;
    };
    const engine::Image first = cache.Picture("gui/loading_background", draw);
    const engine::Image again = cache.Picture("gui/loading_background", draw);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(again.width, 3);
    EXPECT_EQ(again.height, 2);
    EXPECT_EQ(again.rgba, first.rgba);
    // Bytes kept under a picture's name that do not make a picture are drawn again.
    cache.Write("picture-gui/loading_background", Bytes(20));
    EXPECT_EQ(cache.Picture("gui/loading_background", draw).rgba, first.rgba);
    EXPECT_EQ(draws, 2);
}

} // namespace
