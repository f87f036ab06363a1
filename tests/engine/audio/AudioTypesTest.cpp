#include "AudioFixture.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ObjectIO.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioTypes.h"
#include "tests/support/TempDir.h"

#include <filesystem>

namespace engine::test {
namespace {

// A content folder with one clip named by kit, and a desk object that plays it on awake.
class AudioContent : public AudioFixture {
protected:
    AudioContent() {
        RegisterAudioTypes();
        std::filesystem::create_directories(dir / "Sounds");
        test_support::WriteBytes(dir / "Sounds/Beep.json", R"({"$type": "AudioClip", "kit": "beep"})");
        AssetStore::Instance().SetRoot(dir.Path());
    }
    ~AudioContent() override {
        AssetStore::Instance().Clear();
        RegisterAudioTypes(); // drops a kit setter a test put in
    }

    AudioSource* LoadDesk() {
        auto object = Json::parse(R"({"name": "Desk", "components": [{"type": "AudioSource", "clip": "Sounds/Beep",
            "volume": 0.5, "loop": false, "playOnAwake": true, "output": "SFX"}]})");
        LoadContext ctx;
        auto detached = ObjectIO::ReadRoot(object, ctx);
        EXPECT_TRUE(ctx.Ok()) << ctx.ErrorText();
        return w->Adopt(std::move(detached))->GetComponent<AudioSource>();
    }

    test_support::TempDir dir{"aquarium-audio"};
};

TEST_F(AudioContent, AKitClipKeepsItsNameAndStaysSilentUntilSomeoneFillsIt) {
    AudioSource* s = LoadDesk();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Clip(), nullptr);
    EXPECT_EQ(s->Clip()->Kit(), "beep");
    EXPECT_EQ(s->Clip()->Frames(), 0);
}

TEST_F(AudioContent, AKitSetterRegisteredLaterFillsTheClipAndTheSourcePlaysIt) {
    auto beep = Clip("beep", 0.25f);
    RegisterRecord<AudioClip>("AudioClip").Property("kit", &AudioClip::Kit, [&](AudioClip& c, const std::string& n) {
        if (n == "beep") c.ShareSound(*beep);
        c.SetKit(n);
    });
    AudioSource* s = LoadDesk();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Clip(), nullptr);
    EXPECT_EQ(s->Clip()->Name(), "beep");
    EXPECT_EQ(s->Clip()->Id(), beep->Id());
    EXPECT_EQ(&s->Clip()->Samples(), &beep->Samples()) << "shared, not copied";
    EXPECT_FLOAT_EQ(s->Volume(), 0.5f);
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(output->Plays().size(), 1u);
    EXPECT_EQ(output->Plays()[0].group, "SFX");
    EXPECT_EQ(output->Plays()[0].clip, "beep");
}

} // namespace
} // namespace engine::test
