#include "engine/render/TextureStore.h"

#include <gtest/gtest.h>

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

} // namespace
