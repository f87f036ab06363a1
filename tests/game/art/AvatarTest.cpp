/*
 * Checks that creature kinds have a drawn avatar and that the shipped creature table refers to
 * registered ones. One test runs per kind and inspects the pixels behind its sprite; the others
 * cover an unknown name and the records in the content folder. Sprites are looked up in a global
 * store, so registration has to come before a lookup.
 */
#include "engine/render/Screenshot.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/SpriteStore.h"
#include "src/art/ArtAvatars.h"
#include "src/art/FishMeshes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace {

// Called while googletest sets up the parameterised tests, before a fixture's SetUp runs, so it
// can rely only on Kinds().
std::vector<std::string> KindIds() {
    std::vector<std::string> ids;
    for (const auto& k : game::FishMeshes::Kinds())
        ids.push_back(k.id);
    return ids;
}

class AvatarTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { game::ArtAvatars::Register(); }
};

TEST_P(AvatarTest, EveryCreatureKindHasAFilledAvatarSprite) {
    const engine::Sprite* sprite = engine::SpriteStore::Instance().Find("avatars/" + GetParam());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, glm::vec2(game::ArtAvatars::kSize));
    const engine::Image* img = engine::TextureStore::Instance().Get(sprite->texture);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->width, game::ArtAvatars::kSize);
    int opaque = 0;
    // Starts at byte 3 and steps by 4 to visit the alpha of each RGBA pixel. Only fully opaque
    // pixels count, so soft edges don't help reach the limit; a 64 by 64 picture would need more
    // than 512 of them.
    for (std::size_t i = 3; i < img->rgba.size(); i += 4)
        opaque += img->rgba[i] == 255;
    // The creature fills a good part of the picture, and the corners stay see-through.
    EXPECT_GT(opaque, img->width * img->height / 8);
    EXPECT_EQ(img->Pixel(0, 0)[3], 0);
    EXPECT_EQ(img->Pixel(img->width - 1, img->height - 1)[3], 0);
    // Saves the picture only when the variable is set, for looking at by eye; the result of saving
    // doesn't affect the test.
    if (const char* dir = std::getenv("AQUARIUM_AVATAR_DIR"))
        engine::SavePng(*img, std::string(dir) + "/" + GetParam() + ".png");
}

// The kind ID becomes part of the test name, so IDs must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, AvatarTest, testing::ValuesIn(KindIds()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ArtAvatars, UnknownCreatureGivesNoPicture) {
    EXPECT_EQ(game::ArtAvatars::Render("kraken").width, 0);
}

// Screens show a creature by the sprite its record names, so every record must name one.
TEST(ArtAvatars, EveryCreatureRecordNamesARegisteredAvatar) {
    game::ArtAvatars::Register();
    std::ifstream in(std::string(AQUARIUM_CONTENT_DIR) + "/Datas/AllMariner.json");
    ASSERT_TRUE(in) << "no creature table";
    const nlohmann::json table = nlohmann::json::parse(in);
    ASSERT_FALSE(table.at("Datas").empty());
    for (const auto& record : table.at("Datas")) {
        const std::string id = record.at("ID").get<std::string>();
        // A record without an ID throws and ends the test, while one without an Avatar gets an
        // empty name and goes on to the lookup below.
        const std::string avatar = record.value("Avatar", std::string());
        EXPECT_NE(engine::SpriteStore::Instance().Find(avatar), nullptr) << id << " names '" << avatar << "'";
        EXPECT_NE(game::FishMeshes::FindKind(id), nullptr) << id << " has no art";
    }
}

} // namespace
