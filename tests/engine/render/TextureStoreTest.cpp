#include "engine/render/TextureStore.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using engine::Image;
using engine::TextureStore;

// The store is the process's own: each test leaves the drop switched off, as it starts.
struct DropOff {
    ~DropOff() { TextureStore::Instance().SetDropPixelsAfterUpload(false); }
};

TEST(TextureStore, UploadedPixelsStayUnlessTheProgramDropsThem) {
    DropOff restore;
    TextureStore& store = TextureStore::Instance();
    const auto kept = store.Add(Image(4, 2), "texture_store_test_kept");
    store.Uploaded(kept);
    EXPECT_EQ(store.Get(kept)->rgba.size(), 4u * 2 * 4) << "tests and tools read pixels back";

    store.SetDropPixelsAfterUpload(true);
    const auto dropped = store.Add(Image(4, 2), "texture_store_test_dropped");
    const std::uint32_t version = store.Version(dropped);
    store.Uploaded(dropped);
    const Image* image = store.Get(dropped);
    EXPECT_TRUE(image->rgba.empty());
    EXPECT_EQ(image->width, 4) << "the size stays for whoever lays it out";
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(store.Version(dropped), version) << "nothing to upload again";

    // New pixels (a grown glyph atlas) are there until their own upload.
    store.Update(dropped, Image(8, 8));
    EXPECT_EQ(store.Get(dropped)->rgba.size(), 8u * 8 * 4);
    EXPECT_GT(store.Version(dropped), version);
    store.Uploaded(dropped);
    EXPECT_TRUE(store.Get(dropped)->rgba.empty());
    store.Uploaded(engine::TextureId{999999}); // unknown ids are ignored
}

// Pictures waiting for their upload may be held packed: whatever reads them gets the pixels added.
TEST(TextureStore, WaitingPixelsComeBackExactlyWhenRead) {
    DropOff restore;
    TextureStore& store = TextureStore::Instance();
    store.SetDropPixelsAfterUpload(true);
    Image icon(96, 80); // mostly empty, a shape in the middle: the kind that packs
    for (int y = 20; y < 60; ++y)
        for (int x = 30; x < 70; ++x) {
            std::uint8_t* p = icon.Pixel(x, y);
            p[0] = std::uint8_t(x * 3), p[1] = std::uint8_t(y * 5), p[2] = 200, p[3] = std::uint8_t(x + y);
        }
    Image noise(64, 64); // does not pack
    std::mt19937 random(5);
    for (auto& b : noise.rgba)
        b = std::uint8_t(random());
    Image early(96, 80); // made before the program turned dropping on
    early.Pixel(40, 40)[1] = 77;
    store.SetDropPixelsAfterUpload(false);
    const auto earlyId = store.Add(early);
    store.SetDropPixelsAfterUpload(true);
    EXPECT_EQ(store.Get(earlyId)->rgba, early.rgba);
    Image tiny(2, 2);
    tiny.Pixel(1, 1)[0] = 9;
    std::vector<std::uint8_t> coverage(128 * 128, 0); // a glyph atlas: one byte a pixel
    for (std::size_t i = 0; i < 3000; ++i)
        coverage[i] = std::uint8_t(i * 7);
    Image glyphs = Image::WhiteAlpha(128, 128, coverage);
    for (const Image* original : {&icon, &noise, &tiny, &glyphs}) {
        SCOPED_TRACE(original->width);
        const auto id = store.Add(*original);
        const Image* read = store.Get(id);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->width, original->width);
        EXPECT_EQ(read->height, original->height);
        EXPECT_EQ(read->rgba, original->rgba);
        EXPECT_EQ(read->format, original->format);
        store.Uploaded(id);
        EXPECT_TRUE(store.Get(id)->rgba.empty());
    }
}

} // namespace
