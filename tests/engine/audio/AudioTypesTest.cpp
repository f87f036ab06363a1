#include "AudioFixture.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/audio/AudioTypes.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine::test {
namespace {

using AudioContent = AudioFixture;

TEST_F(AudioContent, ASourceLoadsWithAKitClipAndPlaysOnItsGroup) {
    RegisterAudioTypes();
    auto root = std::filesystem::temp_directory_path() / ("aquarium-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Sounds");
    std::ofstream(root / "Sounds" / "Coin.json") << R"({"$type": "AudioClip", "kit": "coin"})";
    AssetStore::Instance().SetRoot(root);

    auto object = Json::parse(R"({"name": "Desk", "components": [{"type": "AudioSource", "clip": "Sounds/Coin",
        "volume": 0.5, "loop": false, "playOnAwake": true, "output": "SFX"}]})");
    LoadContext ctx;
    auto detached = ObjectIO::ReadRoot(object, ctx);
    ASSERT_TRUE(ctx.Ok()) << ctx.ErrorText();
    GameObject* desk = w->Adopt(std::move(detached));
    auto* s = desk->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Clip(), nullptr);
    EXPECT_EQ(s->Clip()->Name(), "coin");
    EXPECT_FLOAT_EQ(s->Volume(), 0.5f);
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(output->Plays().size(), 1u);
    EXPECT_EQ(output->Plays()[0].group, "SFX");
    EXPECT_EQ(output->Plays()[0].clip, "coin");

    AssetStore::Instance().Clear();
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace engine::test
