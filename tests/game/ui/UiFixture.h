/*
 * Gives GUI tests a small world whose assets are JSON files written by the test itself. The
 * constructor points the process-wide asset store at a temporary folder and then creates the audio
 * and GUI objects; the destructor points the store back at the shipped content. Derived fixtures
 * add screens with Write before showing them.
 */
#pragma once

#include "app/TypeCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "src/audio/AudioManager.h"
#include "src/ui/GUIController.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace ui_test {

/// A world with a recording mixer, an audio manager and a GUI controller whose screen
/// templates come from a scratch content folder.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        game::RegisterAllTypes();
        root = tmp.Path();
        std::filesystem::create_directories(root / "GUI");
        std::filesystem::create_directories(root / "Sounds");
        Write("Sounds/coin", R"({"$type": "AudioClip", "kit": "coin"})");
        engine::AssetStore::Instance().SetRoot(root);

        auto out = std::make_unique<engine::NullAudioOutput>();
        // The mixer takes ownership of the output on the next line, so the plain pointer for
        // PlaysOf has to be taken first.
        output = out.get();
        w->AddSystem<engine::AudioMixer>(w.world(), std::move(out));
        audio = w->CreateObject("AudioManager")->AddComponent<BrivoExtension::Common::Audio::AudioManager>();
        gui = w->CreateObject("GUIController")->AddComponent<GUIController>();
        gui->showLog = true;
    }
    // The store is shared by the whole process, so the scratch assets and root must not carry over
    // into the next test.
    ~UiFixture() override {
        engine::AssetStore::Instance().Clear();
        engine::AssetStore::Instance().SetRoot(AQUARIUM_CONTENT_DIR);
    }

    // The path is relative to root and has no extension. Its folder must already exist, since a
    // file stream does not create one.
    void Write(const std::string& path, const std::string& json) { std::ofstream(root / (path + ".json")) << json; }

    int PlaysOf(const std::string& clip) const {
        int n = 0;
        for (auto& p : output->Plays())
            n += p.clip == clip;
        return n;
    }

    engine::test::TestWorld w;
    test_support::TempDir tmp;
    std::filesystem::path root;
    engine::NullAudioOutput* output = nullptr;
    BrivoExtension::Common::Audio::AudioManager* audio = nullptr;
    GUIController* gui = nullptr;
};

} // namespace ui_test
