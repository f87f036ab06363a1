/*
 * Compares the avatar pixels of three simulated start-ups: one without a file cache, one that
 * fills an empty cache folder and one that runs with the folder filled. The order matters, as the
 * first run is the reference for the other two. Sprites and the shared cache setting are global,
 * so they are reset between runs and after the test.
 */
#include "engine/render/TextureStore.h"
#include "engine/ui/SpriteStore.h"
#include "src/art/ArtAvatars.h"
#include "src/art/ModelMeshes.h"
#include "src/art/PetMeshes.h"
#include "src/art/VehicleMeshes.h"
#include "src/core/FileCache.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using BrivoExtension::Common::FileCache;

// One picture from each kind of avatar start-up makes, including a tank with and without a look.
const std::vector<std::string> kNames = {"avatars/clownfish",   "avatar_pet_turtle", "avatar_scooter",
                                         "avatar_boat",         "avatar_tank_basic", "avatar_tank_coral",
                                         "avatar_statue_whale", "avatar_hat_crown",  "avatar_bag_barrel"};

// Clears the sprites first, so what Find returns was registered by this call. Pixels are copied
// into the map and so outlast the next Clear. A name without a sprite or image is left out, which
// callers notice by size or count.
std::map<std::string, std::vector<std::uint8_t>> RegisterAll() {
    engine::SpriteStore::Instance().Clear();
    game::ArtAvatars::Register();
    game::VehicleMeshes::RegisterAvatars();
    game::PetMeshes::RegisterAvatars();
    game::ModelMeshes::RegisterAvatars();
    std::map<std::string, std::vector<std::uint8_t>> pixels;
    for (const std::string& name : kNames) {
        const engine::Sprite* sprite = engine::SpriteStore::Instance().Find(name);
        const engine::Image* image = sprite ? engine::TextureStore::Instance().Get(sprite->texture) : nullptr;
        if (image) pixels[name] = image->rgba;
    }
    return pixels;
}

class AvatarCache : public testing::Test {
protected:
    // The shared cache setting outlives the fixture, so it is emptied here while dir_ still
    // exists; otherwise later tests would keep using this folder.
    void TearDown() override {
        FileCache::SetShared({});
        engine::SpriteStore::Instance().Clear();
    }
    test_support::TempDir dir_;
};

TEST_F(AvatarCache, StartsWithAndWithoutTheCacheShowTheSamePictures) {
    const auto drawn = RegisterAll(); // no cache: every picture drawn
    ASSERT_EQ(drawn.size(), kNames.size());
    FileCache::SetShared(dir_.Path());
    const auto first = RegisterAll();
    // Counts the folder's entries. The sampled names are only some of the pictures registered, so
    // their number is a lower bound.
    const auto kept = std::distance(std::filesystem::directory_iterator(dir_.Path()), {});
    EXPECT_GE(kept, static_cast<long>(kNames.size()));
    const auto second = RegisterAll();
    for (const std::string& name : kNames) {
        ASSERT_TRUE(first.count(name) && second.count(name)) << name;
        EXPECT_TRUE(first.at(name) == drawn.at(name)) << name << " differs on the start that fills the cache";
        EXPECT_TRUE(second.at(name) == drawn.at(name)) << name << " differs when read back";
    }
}

} // namespace
