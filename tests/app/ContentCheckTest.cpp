// Development builds check every scene and template at start-up, before the save is touched.
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// One broken file put into an otherwise good content folder, with a piece of the error the game
// must print about it.
struct BrokenContentCase {
    const char* name;
    const char* file; ///< under the content folder
    const char* text;
    const char* expected;
};
static void PrintTo(const BrokenContentCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupContentCheck : public ::testing::TestWithParam<BrokenContentCase> {};

// The broken file is never mentioned by the first scene, so only a check that goes through the
// content folder can find it. Three frames are asked for, but the run must stop with code 2 before
// it creates a save.
TEST_P(StartupContentCheck, ABrokenFileTheFirstSceneNeverNamesStopsTheRunWithItsError) {
#ifndef AQUARIUM_CHECK_CONTENT
    // The skip returns from the test at once, so nothing below runs in a build without the macro.
    GTEST_SKIP() << "release builds leave the check to tools/validate_content";
#endif
    const BrokenContentCase& c = GetParam();
    test_support::TempDir tmp;
    const fs::path content = tmp / "content", data = tmp / "data";
    auto write = [](const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    };
    write(content / "project.json", R"({"firstScene": "First"})");
    write(content / "scenes" / "First.json", R"({"objects": [{"name": "Island"}]})");
    // Written last, after a project and first scene that are valid by themselves, so the error can
    // only come from this file.
    write(content / c.file, c.text);
    auto r = apptest::RunGame(
        {"--headless", "--frames", "3", "--data-dir", data.string(), "--content", content.string()}, tmp.Path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(data / "prefs.db")) << "the save must not be created";
}

// The cases cover later scenes, templates and GUI screens. Where the reason is plain, the expected
// text includes it and the object's name; for malformed JSON and the unknown field it is just the
// file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupContentCheck,
    ::testing::Values(BrokenContentCase{"LaterSceneUnknownComponent", "scenes/MiniGamePipe.json",
                                        R"({"objects": [{"name": "Pipes", "components": [{"type": "Nope"}]}]})",
                                        "MiniGamePipe.json: Pipes: unknown component type 'Nope'"},
                      BrokenContentCase{"LaterSceneMalformed", "scenes/Map 1.json",
                                        R"({"objects": [ {"name": "A",, ]})", "Map 1.json"},
                      BrokenContentCase{"TemplateWithoutObject", "templates/Crate.json", R"({"objects": []})",
                                        "Crate.json: a template needs an \"object\""},
                      BrokenContentCase{
                          "ScreenUnknownField", "GUI/ShopGUI.json",
                          R"({"object": {"name": "Shop", "components": [{"type": "Text", "colour": 3}]}})",
                          "ShopGUI.json"}),
    [](const auto& info) { return std::string(info.param.name); });

// Checked in every build: the first scene's loaders name the scenes the game reaches later.
TEST(SceneChainAtStartup, ASceneTheGameLoadsLaterMustExistBeforeTheSaveIsOpened) {
    test_support::TempDir tmp;
    const fs::path content = tmp / "content", data = tmp / "data";
    // Creating the nested folder creates the content folder as well, which the project file needs.
    fs::create_directories(content / "scenes");
    std::ofstream(content / "project.json") << R"({"firstScene": "First"})";
    // The scene text never says 'World': the name comes from the LoadingGUI component itself, so
    // the check has to ask components what they will load. The nested object also shows that the
    // error gives the full path, Boot/Loading.
    std::ofstream(content / "scenes" / "First.json")
        << R"({"objects": [{"name": "Boot", "children": [{"name": "Loading", "components": [{"type": "LoadingGUI"}]}]}]})";
    auto r = apptest::RunGame(
        {"--headless", "--frames", "3", "--data-dir", data.string(), "--content", content.string()}, tmp.Path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("First.json: Boot/Loading (LoadingGUI): loads scene 'World', which is missing"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(data / "prefs.db")) << "the save must not be created";
}

TEST(SceneChainAtStartup, TheShippedGameWithoutItsRepairSceneStopsAtOnce) {
    test_support::TempDir tmp;
    const fs::path content = tmp / "content";
    // Works on a full copy, so removing a scene leaves the shipped content untouched for the other
    // tests.
    fs::copy(AQUARIUM_CONTENT_DIR, content, fs::copy_options::recursive);
    fs::remove(content / "scenes" / "MiniGamePipe.json");
    auto r = apptest::RunGame(
        {"--headless", "--frames", "3", "--data-dir", (tmp / "data").string(), "--content", content.string()},
        tmp.Path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("loads scene 'MiniGamePipe', which is missing"), std::string::npos) << r.err;
}

// The counterpart to the failing cases: a check that refused everything would satisfy them, but
// not this one. Without --content the game uses its own content.
TEST(ShippedContentAtStartup, PassesTheCheckAndStartsNormally) {
    test_support::TempDir tmp;
    auto r = apptest::RunGame({"--headless", "--frames", "3", "--data-dir", (tmp / "data").string()}, tmp.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
